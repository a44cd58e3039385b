#include "WebHost.h"

#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "DesktopWindow.h"
#include "MixerAudio.h"
#include "PageCalls.h"
#include "WindowGeometry.h"
#include "cardorin/Layout.h"

namespace cardorin {
namespace {

constexpr SDL_FingerID kDriverFinger = 0x6361726400;  // apart from the page's own touches

double NowSeconds() {
  return emscripten_get_now() / 1000.0;
}

}  // namespace

WebHost::WebHost(Options options, GameInstaller install, DesktopWindow& window)
    : DesktopHost(std::move(options), std::move(install), window), driver_(*this) {
  // The page's animation frames pace the game.
  SetPaced(false);
  // A page decodes and uploads a picture on its one thread: not in the frame that first shows it.
  MakePicturesAhead();
  // What the first frame does not show runs in the next one, so the page shows the table first.
  HoldStartWork();
  last_ = NowSeconds();
}

void WebHost::Send(int id, std::string line) {
  commands_.push_back({id, std::move(line)});
}

void WebHost::PageVisible(bool visible) {
  hidden_ = !visible;
  Background(hidden_);
  last_ = NowSeconds();  // the time away is no frame's delta
  ReportStatus();
}

void WebHost::PageResized(int cssWidth, int cssHeight, int width, int height, PixelRect safe,
                          float dpi) {
  if (cssWidth <= 0 || cssHeight <= 0 || width <= 0 || height <= 0) return;
  // Also when the size stays: the canvas takes the device's pixel ratio anew.
  SDL_SetWindowSize(window().window(), cssWidth, cssHeight);
  const PortraitScreen screen = FitPortrait(width, height, safe);
  ResizeScreen(screen.width, screen.height, screen.safe, dpi > 0 ? dpi : options().dpi);
}

void WebHost::QueuePress(const PointerEvent& press) {
  const ScreenView view = View();
  const Vec2 at = view.ToTarget(press.position);
  SDL_Event e{};
  e.type = press.phase == PointerPhase::Down ? SDL_FINGERDOWN
           : press.phase == PointerPhase::Up ? SDL_FINGERUP
                                             : SDL_FINGERMOTION;
  e.tfinger.fingerId = kDriverFinger;
  e.tfinger.x = at.x / static_cast<float>(std::max(1, view.width));
  e.tfinger.y = at.y / static_cast<float>(std::max(1, view.height));
  e.tfinger.pressure = press.phase == PointerPhase::Up ? 0.0f : 1.0f;
  e.tfinger.windowID = SDL_GetWindowID(window().window());
  SDL_PushEvent(&e);
}

void WebHost::Tick() {
  const double now = NowSeconds();
  const double dt = std::clamp(now - last_, 0.0, 0.1);
  last_ = now;
  // A driver command sees the run whole, also one sent before the first frame.
  if (firstFrameSent_ || !commands_.empty()) RunHeldStartWork();
  RunCommands();
  // A hidden page runs no frames; its commands that need frames wait for it to come back.
  if (hidden_) return;
  RunFrame(static_cast<float>(dt));
  frameMs_ = emscripten_get_now() - now * 1000.0;
  ++frames_;
  if (!firstFrameSent_ && presented() > 0) {
    firstFrameSent_ = true;
    cardorin_page_first_frame();
  }
  ReportStatus();
  if (job_) {
    ++stepFrames_;
    const DriverStep& step = job_->steps[step_];
    const bool done =
        step.seconds >= 0 ? NowSeconds() - stepStart_ >= step.seconds : stepFrames_ >= step.frames;
    if (done) {
      ++step_;
      StartStep();
      RunCommands();
    }
  }
}

// Answers every waiting command that needs no frames, up to the first that does.
void WebHost::RunCommands() {
  while (!job_ && !commands_.empty()) {
    Command c = std::move(commands_.front());
    commands_.pop_front();
    DriverJob job = driver_.Plan(c.line);
    if (!job.answer) {
      cardorin_page_answer(c.id, "null");
      continue;
    }
    job_ = std::move(job);
    jobId_ = c.id;
    step_ = 0;
    StartStep();
  }
}

// Queues the presses of the current step, or answers the job once its steps are done.
void WebHost::StartStep() {
  while (job_) {
    if (step_ == job_->steps.size()) {
      const std::string answer = job_->answer();
      job_.reset();
      cardorin_page_answer(jobId_, answer.c_str());
      return;
    }
    const DriverStep& step = job_->steps[step_];
    for (const PointerEvent& e : step.presses) QueuePress(e);
    stepFrames_ = 0;
    stepStart_ = NowSeconds();
    if (step.seconds > 0 || (step.seconds < 0 && step.frames > 0)) return;
    ++step_;  // nothing to wait for
  }
}

void WebHost::ReportStatus() {
  cardorin_page_status(static_cast<double>(frames_), Mix_PlayingMusic(), Mix_PausedMusic(),
                       Mix_Playing(-1), Mix_Paused(-1), frameMs_);
}

}  // namespace cardorin
