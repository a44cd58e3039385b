#include "DesktopHost.h"

#include <SDL_image.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <istream>
#include <ostream>
#include <string>
#include <thread>

#include "DesktopWindow.h"
#include "Driver.h"
#include "FileResources.h"
#include "FrameFingerprint.h"
#include "HeadlessScreen.h"
#include "KeyboardShortcuts.h"
#include "MixerAudio.h"
#include "SystemClock.h"
#include "cardorin/KeyCommands.h"
#include "cardorin/Layout.h"
#include "cardorin/Log.h"
#include "cardorin/Platform.h"

namespace cardorin {
namespace {

double CounterSeconds(uint64_t counter) {
  return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The phone's screen as the window shows it: drawn on the window's pixels.
class WindowScreen final : public HeadlessScreen {
 public:
  WindowScreen(const Options& o, const DesktopWindow& window)
      : HeadlessScreen(o.screenWidth, o.screenHeight, o.Safe(), o.dpi), window_(window) {}
  int DrawnHeight() const override {
    int w = 0, h = 0;
    window_.OutputSize(w, h);
    return h > 0 ? h : Height();
  }

 private:
  const DesktopWindow& window_;
};

}  // namespace

DesktopHost::DesktopHost(Options options, GameInstaller install, DesktopWindow& window)
    : Host(std::move(options), std::move(install)),
      window_(window),
      browser_(urls(), &log(), this->options().mode == RunMode::Window),
      notices_(MakeWindowNotifications(this->options().resources, &log())),
      fonts_(this->options().resources, &log()),
      renderer_(window.renderer() ? MakeRenderer() : nullptr) {
  UseClock(std::make_unique<SystemClock>(this->options().tz, this->options().clock));
  // Sounds are timed from the start of the process, across restarts, as the headless record.
  const uint64_t origin = SDL_GetTicks64();
  auto mixer = std::make_unique<MixerAudio>(this->options().resources, &log(), [origin] {
    return static_cast<double>(SDL_GetTicks64() - origin) / 1000.0;
  });
  mixer_ = mixer.get();
  UseAudio(std::move(mixer));
}

// The phone the window shows: the options' pixels, safe area and density.
std::unique_ptr<ScreenInfo> DesktopHost::MakeScreen() {
  auto screen = std::make_unique<WindowScreen>(options(), window_);
  runScreen_ = screen.get();
  return screen;
}

void DesktopHost::ResizeMadeScreen(ScreenInfo& screen) {
  static_cast<HeadlessScreen&>(screen).Resize(options().screenWidth, options().screenHeight,
                                              options().Safe(), options().dpi);
}

std::unique_ptr<SdlRenderer> DesktopHost::MakeRenderer() {
  auto r = std::make_unique<SdlRenderer>(window_.renderer(), fonts_, options().resources, &log());
  r->textures().UsePrefetched(&prefetch_);
  r->texts().UsePrefetched(&labels_);
  return r;
}

void DesktopHost::PrefetchPictures() {
  Scene* s = scene();
  if (!s) return;
  // Laid out on the screen's own pixels: the window only scales them, the same pictures show.
  const ScreenView view = ScreenView::For(options().screenWidth, options().screenHeight,
                                          ViewHalfHeight(GetPlatform().screen()));
  builder_.Build(*s, view.LayoutToTarget(), list_);
  std::vector<std::string> files;
  for (const DrawCommand& c : list_.commands)
    if (c.sprite && !c.sprite->path.empty())
      if (std::string file = TextureCache::FileOf(options().resources, c.sprite->path);
          !file.empty()) {
        files.push_back(std::move(file));
        firstPictures_.push_back(c.sprite->path);
      }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  prefetch_.Start(std::move(files));
}

// The labels of the list PrefetchPictures built.
void DesktopHost::PrefetchLabels() {
  if (!scene()) return;
  // Labels render at the size they are drawn, the window's pixels per layout unit. The window
  // opens on the other thread meanwhile: its size is read only once it has been planned.
  const WindowSize planned = window_.PlannedSize();
  if (planned.height <= 0) return;
  const float pixelsPerUnit =
      ScreenView::For(planned.width, planned.height, ViewHalfHeight(GetPlatform().screen()))
          .pixelsPerUnit;
  std::vector<TextRequest> labels;
  for (const DrawCommand& c : list_.commands)
    if (c.text >= 0) {
      const TextDraw& t = list_.texts[c.text];
      labels.push_back(TextRequest::Of(*t.text, t.box, pixelsPerUnit));
    }
  labels_.Render(fonts_, labels);
}

bool DesktopHost::StartWhileWindowOpens(std::string& error) {
  // The PNG decoder and the fonts are set up first, for the start's threads.
  window_.StartLibraries();
  // The run's start (the stores, the stand-ins, the game's own start-up) reaches no SDL, so it
  // goes on on a thread of its own while the window opens here; the first frame waits for both.
  std::promise<void> decoding;
  std::thread starting([this, &decoding] {
    // SDL sets the process's locale for a moment while it opens the keyboard's input method;
    // the start reads and writes numbers as the rest of the game does, in the C locale.
    locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
    if (c) ::uselocale(c);
    StartRun();
    PrefetchPictures();
    decoding.set_value();
    PrefetchLabels();
    if (c) {
      ::uselocale(LC_GLOBAL_LOCALE);
      ::freelocale(c);
    }
  });
  const bool opened = window_.OpenOn(options(), error);
  if (opened) {
    WindowOpened();
    // The first frame's pictures become textures here while the labels render there.
    decoding.get_future().wait();
    for (const std::string& path : firstPictures_) renderer_->textures().Prepare(path);
  }
  starting.join();
  return opened;
}

void DesktopHost::WindowOpened() {
  if (!renderer_) renderer_ = MakeRenderer();
}

DesktopHost::~DesktopHost() {
  // The game's sound players and pictures go before the window and the mixer.
  EndRun();
  canvas_.reset();
}

void DesktopHost::FillPlatform() {
  Host::FillPlatform();
  GetPlatform().SetUrls(browser_);
  if (picturesAhead_)
    resources().OnPrepare([this](const std::string& path) { prepared_.push_back(path); });
}

MixerAudio& DesktopHost::mixer() {
  return *mixer_;
}

ScreenView DesktopHost::View() const {
  int w = 0, h = 0;
  window_.OutputSize(w, h);
  return ScreenView::For(w, h, ViewHalfHeight(GetPlatform().screen()));
}

Vec2 DesktopHost::ScreenPoint(Vec2 world) const {
  const ScreenView view = View();
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.window(), &ww, &wh);
  const Vec2 target = view.ToTarget(world);
  return {target.x * static_cast<float>(ww) / static_cast<float>(std::max(1, view.width)),
          target.y * static_cast<float>(wh) / static_cast<float>(std::max(1, view.height))};
}

void DesktopHost::RunFrame(float dt) {
  WaitForFrameSlot();
  frameStart_ = SDL_GetPerformanceCounter();
  const bool shown = presented_ > 0;
  // Sound opens on the frame after the first one shown: the table comes first.
  if (shown) mixer().Open();
  PumpEvents();
  mixer().Update();
  Host::RunFrame(dt);
  if (shown) MakePreparedPictures();
}

void DesktopHost::MakePreparedPictures() {
  constexpr int kPerFrame = 2;
  // A frame that took more than a quarter of its time already makes none.
  const double room = FrameBudget() / 4;
  if (!renderer_) return;
  for (int i = 0; i < kPerFrame && !prepared_.empty(); ++i) {
    if (CounterSeconds(SDL_GetPerformanceCounter() - frameStart_) > room) return;
    renderer_->textures().Prepare(prepared_.front());
    prepared_.pop_front();
  }
}

double DesktopHost::FrameBudget() const {
  const int fps =
      runScreen_ && runScreen_->TargetFrameRate() > 0 ? runScreen_->TargetFrameRate() : 60;
  return 1.0 / fps;
}

// A paced frame waits for its moment before it starts rather than after it ends, so that a frame
// is on the screen (and the driver's frames answered) as soon as it is drawn.
void DesktopHost::WaitForFrameSlot() {
  if (!paced_ || frameStart_ == 0) return;
  const double budget = FrameBudget();
  const double since = CounterSeconds(SDL_GetPerformanceCounter() - frameStart_);
  if (since < budget) SDL_Delay(static_cast<Uint32>((budget - since) * 1000));
}

void DesktopHost::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void DesktopHost::Handle(const SDL_Event& e) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.window(), &ww, &wh);
  const ScreenView view = View();
  // Window coordinates to the renderer's pixels (they differ on a high-density display).
  auto toTarget = [&](float x, float y) {
    return Vec2{x * view.width / static_cast<float>(ww), y * view.height / static_cast<float>(wh)};
  };
  switch (e.type) {
    case SDL_QUIT:
      closeRequested_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse copies are left out.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      Pointer(mouseDown_ ? PointerPhase::Down : PointerPhase::Up,
              toTarget(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Pointer(PointerPhase::Move,
              toTarget(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger at a time, as the scene knows one press.
      const int64_t id = e.tfinger.fingerId;
      if (e.type == SDL_FINGERDOWN) {
        if (finger_ || mouseDown_) break;
        finger_ = id;
      } else if (finger_ != id) {
        break;
      }
      const Vec2 p{e.tfinger.x * view.width, e.tfinger.y * view.height};
      const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
      if (phase == PointerPhase::Up) finger_.reset();
      Pointer(phase, p);
      break;
    }
    case SDL_KEYDOWN:
      Key(e.key);
      break;
    case SDL_WINDOWEVENT:
      // Whatever the system showed over the window, the next frame draws it whole again.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        redraw_ = true;
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Background(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) Background(false);
      // X11 shows, hides and shows a new window before its first exposure; from then on
      // hiding it counts as leaving too.
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN && exposed_) Background(true);
      if (e.window.event == SDL_WINDOWEVENT_SHOWN && exposed_) Background(false);
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Background(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Background(false);
      break;
    default:
      break;
  }
}

void DesktopHost::Pointer(PointerPhase phase, Vec2 targetPixel) {
  if (Scene* s = scene()) s->QueuePointer({phase, View().ToLayout(targetPixel)});
}

void DesktopHost::Key(const SDL_KeyboardEvent& key) {
  if (key.repeat || (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
  const auto shortcut = ShortcutOfKey(key.keysym.sym);
  Scene* s = scene();
  if (!s || mouseDown_ || finger_) return;
  if (!shortcut) {
    if (auto bound = KeyCommands().find(key.keysym.sym); bound != KeyCommands().end())
      bound->second();
    return;
  }
  const ScreenView view = View();
  const Vec2 size{view.width / view.pixelsPerUnit, view.height / view.pixelsPerUnit};
  if (Node* target = ShortcutTarget(*s, *shortcut, size)) {
    const Vec2 at = target->WorldPosition();
    s->QueuePointer({PointerPhase::Down, at});
    s->QueuePointer({PointerPhase::Up, at});
  }
}

void DesktopHost::Background(bool hidden) {
  if (hidden == backgrounded_) return;
  backgrounded_ = hidden;
  Pause(hidden);
}

void DesktopHost::RenderScene() {
  SDL_Renderer* r = window_.renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  Scene* s = scene();
  if (!s) return;
  const ScreenView view = View();
  builder_.Build(*s, view.LayoutToTarget(), list_);
  renderer_->Submit(list_, view.pixelsPerUnit);
  CoverLetterbox(view);
}

// A target wider than the game's screen (a landscape page) shows the screen centred: whatever
// the scene has beyond its edges (the parked buttons) stays under black bars.
void DesktopHost::CoverLetterbox(const ScreenView& view) {
  const float shown = LayoutScreenSize(GetPlatform().screen()).x * view.pixelsPerUnit;
  const int bar = static_cast<int>(std::floor((static_cast<float>(view.width) - shown) / 2));
  if (bar <= 0) return;
  SDL_Renderer* r = window_.renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  const SDL_Rect bars[] = {{0, 0, bar, view.height}, {view.width - bar, 0, bar, view.height}};
  SDL_RenderFillRects(r, bars, 2);
}

void DesktopHost::Draw() {
  Scene* s = scene();
  if (!s) return;
  const ScreenView view = View();
  builder_.Build(*s, view.LayoutToTarget(), list_);
  // A table at rest looks the same frame after frame: the window keeps what it shows.
  Fingerprint(list_, view.pixelsPerUnit, fingerprint_);
  if (!redraw_ && fingerprint_ == shown_) return;
  shown_.swap(fingerprint_);
  std::vector<FrameDamage::Item> items;
  items.reserve(list_.commands.size());
  const std::vector<SDL_Rect> covers = renderer_->Covers(list_);
  for (size_t c = 0; c < list_.commands.size(); ++c) {
    const DrawCommand& cmd = list_.commands[c];
    items.push_back({CommandKey(list_, cmd, view.pixelsPerUnit, keyScratch_),
                     renderer_->Bounds(list_, cmd, view.pixelsPerUnit), covers[c],
                     renderer_->FillsAroundCovers(list_, cmd)});
  }
  if (!KeepsFrames() || redraw_) damage_.Forget();
  redraw_ = false;
  FrameDamage::Plan plan = damage_.Next(std::move(items));
  if (plan.kind == FrameDamage::Plan::Nothing) return;  // other commands, the same pixels
  // Most of the window to draw again, it is drawn whole: cheaper than cut copies.
  if (plan.kind != FrameDamage::Plan::Whole &&
      2 * static_cast<int64_t>(plan.region.w) * plan.region.h >
          static_cast<int64_t>(canvasWidth_) * canvasHeight_)
    plan.kind = FrameDamage::Plan::Whole;
  SDL_Renderer* r = window_.renderer();
  SDL_Texture* canvas = canvas_.get();
  // The frame is drawn where it is kept: the next frame draws only what changes.
  if (canvas) SDL_SetRenderTarget(r, canvas);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  if (plan.kind == FrameDamage::Plan::Whole) {
    SDL_RenderClear(r);
    renderer_->Submit(list_, view.pixelsPerUnit);
  }
  if (plan.kind == FrameDamage::Plan::Insert)
    renderer_->Submit(list_, view.pixelsPerUnit, nullptr, plan.firstAdded, plan.endAdded);
  if (plan.kind != FrameDamage::Plan::Whole && !SDL_RectEmpty(&plan.region)) {
    SDL_RenderSetClipRect(r, &plan.region);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(r, &plan.region);
    renderer_->Submit(list_, view.pixelsPerUnit, &plan.region);
  }
  if (canvas) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderCopy(r, canvas, nullptr, nullptr);
  }
  CoverLetterbox(view);
  SDL_RenderPresent(r);
  renderer_->EndFrame();
  ++presented_;
}

void DesktopHost::PrepareDrawing() {
  SDL_Renderer* r = window_.renderer();
  if (!r || !KeepsFrames() || !canvas_) return;
  const SDL_Rect pixel{0, 0, 1, 1};
  SDL_SetRenderTarget(r, canvas_.get());
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderFillRect(r, &pixel);
  // Labels come in the canvas's format, pictures in RGBA (as the canvas is copied to the window).
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32})
    if (SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
      SDL_RenderCopy(r, t, nullptr, &pixel);
      SDL_RenderFlush(r);
      SDL_DestroyTexture(t);
    }
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderFlush(r);
}

// Whether the window keeps the frames drawn, for the next to draw only what changes. The
// software renderer draws on the window's own pixels, which stay as they were presented; a GPU's
// window forgets them at each present, so frames are drawn into a canvas of the window's size
// (made again when that changes) and copied to the window. False where neither can be had.
bool DesktopHost::KeepsFrames() {
  int w = 0, h = 0;
  window_.OutputSize(w, h);
  if (w != canvasWidth_ || h != canvasHeight_) {
    canvas_.reset();
    canvasWidth_ = w;
    canvasHeight_ = h;
    damage_.Forget();
  }
  if (w <= 0 || h <= 0) return false;
  if (renderer_->software()) return true;
  SDL_Renderer* r = window_.renderer();
  if (!canvas_ && !noCanvas_ && SDL_RenderTargetSupported(r)) {
    canvas_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (canvas_) SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    noCanvas_ = !canvas_;
  }
  return canvas_ != nullptr;
}

std::string DesktopHost::Screenshot(const std::string& file) {
  RenderScene();
  int w = 0, h = 0;
  window_.OutputSize(w, h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  std::string error;
  if (!shot) {
    error = SDL_GetError();
  } else if (SDL_RenderReadPixels(window_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                  shot->pitch) != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
  } else if (IMG_SavePNG(shot, file.c_str()) != 0) {
    error = "cannot write " + file + ": " + IMG_GetError();
  }
  if (shot) SDL_FreeSurface(shot);
  SDL_RenderPresent(window_.renderer());
  redraw_ = true;  // the next frame draws whatever the screenshot left
  return error;
}

double DesktopHost::SecondsUntilDue() const {
  const Scene* s = scene();
  const double due = s ? s->NextDueIn() : Component::kNothingDue;
  return std::min(due, mixer_->NextDueIn());
}

double DesktopHost::SleepUntilDue() {
  constexpr double kLongestSleep = 1;  // a safety net for whatever forgot to say it is due
  const double due = SecondsUntilDue();
  if (due <= FrameBudget()) return 0;  // the next frame comes at the frame rate
  // The scene's clock stands where this frame began, and the frame took a part of the wait. A
  // moment of the real clock (the countdown's next second) is then woken for a little early,
  // and the frame that finds it not yet come asks again at the frame rate.
  const double spent = CounterSeconds(SDL_GetPerformanceCounter() - frameStart_);
  const double wait = std::min(due, kLongestSleep) - spent;
  if (wait <= 0) return 0;
  // Rounded up, so the frame after it finds the moment passed.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
  return wait;
}

int DesktopHost::PlayUntilClosed() {
  uint64_t last = SDL_GetPerformanceCounter();
  double slept = 0;
  while (!closeRequested_) {
    if (backgrounded_) {
      // A hidden game runs no frames; it waits for the window to come back.
      SDL_WaitEventTimeout(nullptr, 200);
      PumpEvents();
      last = SDL_GetPerformanceCounter();
      slept = 0;
      continue;
    }
    WaitForFrameSlot();  // before the frame's time is taken, which counts the wait
    const uint64_t now = SDL_GetPerformanceCounter();
    // A stall (the window dragged, the machine busy) counts for at most 0.1 s; a chosen sleep
    // counts in full, or whatever it waited for would never fall due.
    const double dt = std::min(CounterSeconds(now - last), 0.1 + slept);
    last = now;
    RunFrame(static_cast<float>(dt));
    slept = SleepUntilDue();
  }
  return 0;
}

int DesktopHost::RunScript(std::istream& in, std::ostream& out) {
  Driver driver(*this);
  std::string line;
  bool quit = false;
  while (!quit && !closeRequested_ && std::getline(in, line)) {
    const std::string answer = driver.Run(line, quit);
    if (!answer.empty()) out << answer << '\n' << std::flush;
    PumpEvents();
  }
  return 0;
}

}  // namespace cardorin
