/*
 * Builds a full-screen test ad and runs it as a coroutine, one step a frame. Show creates the
 * nodes and starts Run, which counts down, calls Finish at the end and then closes the ad or waits
 * for the player. The buttons and the coroutine share one AdState, and each way out goes through
 * Close, which reports the result once.
 */
#include "TestAdScreen.h"

#include <cmath>
#include <memory>

#include "SandboxSettings.h"
#include "SandboxSheet.h"
#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"
#include "cardorin/Sequence.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

// Shared by the button handlers and the coroutine, so it lasts as long as any of them holds it.
// `finished` means the countdown ran out; `closed` means the ad is gone.
struct AdState {
  TestAdScreen::Events events;
  Ref<Node> root;
  Ref<Node> close;
  Ref<Node> skip;
  Ref<Node> countdown;
  bool finished = false;
  bool closed = false;
};

void Close(const std::shared_ptr<AdState>& state) {
  if (state->closed) return;
  // Set before the node is destroyed and the event is sent, so a second close, even from inside
  // the callback, does nothing.
  state->closed = true;
  if (Node* root = state->root.get()) Destroy(root);
  if (state->events.closed) state->events.closed(state->finished);
}

void SetText(const Ref<Node>& node, const std::string& text) {
  if (Node* n = node.get())
    if (Text* t = n->text()) t->text = text;
}

// Swaps the skip button for the close button and sends `finished` ahead of `closed`. From here on,
// closing reports a full viewing.
void Finish(const std::shared_ptr<AdState>& state) {
  state->finished = true;
  SetText(state->countdown, "");
  if (Node* skip = state->skip.get()) skip->SetActive(false);
  if (Node* close = state->close.get()) close->SetActive(true);
  if (state->events.finished) state->events.finished();
}

// State and options are taken by value because the coroutine outlives the call that starts it. The
// settings are held by pointer and must outlive the ad.
Task Run(std::shared_ptr<AdState> state, SandboxSettings* settings, TestAdScreen::Options options) {
  Scene* scene = state->root->scene();
  const double start = scene->Time();
  const char* lead = options.closeAtOnce ? "Closes in " : "Reward in ";
  for (double elapsed = 0; elapsed < options.countdown; elapsed = scene->Time() - start) {
    if (state->closed) co_return;
    // Rounded up, so a 5-second ad starts at 5 and shows 1 at 4.2 seconds, never 0.
    const int left = static_cast<int>(std::ceil(options.countdown - elapsed));
    SetText(state->countdown, lead + std::to_string(left));
    // The setting is read every frame, so a change during the ad takes effect. An ad whose
    // countdown is no longer than kSkipAfter ends before it can be skipped.
    if (elapsed >= TestAdScreen::kSkipAfter && settings->Is(options.settingKey, "skip")) {
      Close(state);
      co_return;
    }
    co_await NextFrame{};
  }
  if (state->closed) co_return;
  Finish(state);
  while (settings->Is(options.settingKey, "ask") && !state->closed) co_await NextFrame{};
  // Does nothing if the player's button has already closed the ad.
  Close(state);
}

}  // namespace

Node* TestAdScreen::Show(Node* systemPanel, SandboxSettings& settings, const Options& options,
                         Events events) {
  auto state = std::make_shared<AdState>();
  state->events = std::move(events);

  Node* root = Node::Create(options.name);
  root->size = systemPanel->size;
  root->SetParent(systemPanel);
  root->AddComponent<Image>()->color = {0.07f, 0.08f, 0.11f, 1};
  state->root = root;
  const Vec2 half = root->size * 0.5f;

  sheet::Label(root, "Test Ad Badge", "Test Ad", 28, {-half.x + 90, half.y - 60}, {140, 44},
               {1, 0.8f, 0.2f, 1});
  sheet::Label(root, "Ad Title", options.title, 44, {0, 260}, {560, 80}, {1, 1, 1, 1});
  sheet::Button(root, "Ad Content", "Visit the advertiser", {0, 0}, {520, 300},
                {0.2f, 0.35f, 0.6f, 1}, [state] {
                  if (!state->closed && state->events.clicked) state->events.clicked();
                });
  state->countdown = sheet::Label(root, "Countdown", "", 30, {0, -260}, {400, 50}, {1, 1, 1, 1});
  Node* close = sheet::Button(root, "Close Button", "Close", {half.x - 90, half.y - 60}, {140, 70},
                              {0.3f, 0.3f, 0.35f, 1}, [state] { Close(state); });
  close->SetActive(options.closeAtOnce);
  state->close = close;
  // Decided once, when the ad is built. The skip button takes the place of the hidden close
  // button, and Finish later exchanges the two.
  if (!options.closeAtOnce && settings.Is(options.settingKey, "ask")) {
    // The window's player may give up the reward before the end.
    state->skip = sheet::Button(root, "Skip Button", "Skip", {half.x - 90, half.y - 60}, {140, 70},
                                {0.3f, 0.3f, 0.35f, 1}, [state] { Close(state); });
  }
  // Started last, because Run reads the scene from state->root and the label from
  // state->countdown.
  root->scene()->Start(root, Run(state, &settings, options));
  return root;
}

}  // namespace cardorin
