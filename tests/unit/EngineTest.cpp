// The engine's rules that the whole game leans on: sequence timing, destruction, deactivation,
// tap routing through hit testing, drags, paths and re-parenting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Mask.h"
#include "cardorin/Scene.h"
#include "cardorin/ScrollView.h"
#include "cardorin/Text.h"

using namespace cardorin;

namespace {

// Waits are checked by counting these steps: 0.5 s is 30 calls of Frame, 0.1 s is 6.
constexpr float kFrame = 1.0f / 60;

class EngineTest : public ::testing::Test {
 protected:
  // The scene is made current before the first node is created. The base panel has no Image, so a
  // tap that misses its children finds no target at all.
  EngineTest() {
    Scene::SetCurrent(&scene);
    base = scene.CreateContainer("BasePanel", {640, 1136});
  }
  // This body runs before the member scene is destroyed, so the current-scene pointer is cleared
  // while it still points at a live object.
  ~EngineTest() override { Scene::SetCurrent(nullptr); }

  // The position is left at its default, which puts the node on its parent's centre. That is why
  // most tests tap at {0, 0}: a 100 by 100 child covers -50 to 50 on both axes.
  Node* Child(const std::string& name, Node* parent, Vec2 size = {100, 100}) {
    Node* n = Node::Create(name);
    n->size = size;
    n->SetParent(parent);
    return n;
  }
  // The click handler keeps a reference to the counter, so `taps` must outlive every tap sent to
  // the button.
  Button* ButtonNode(const std::string& name, Node* parent, int& taps) {
    Node* n = Child(name, parent);
    n->AddComponent<Image>();
    auto* b = n->AddComponent<Button>();
    b->onClick = [&taps] { ++taps; };
    return b;
  }
  // Both phases are queued before a single Frame, so press and release are handled in order within
  // one frame and no movement lies between them.
  void Tap(Vec2 p) {
    scene.QueuePointer({PointerPhase::Down, p});
    scene.QueuePointer({PointerPhase::Up, p});
    scene.Frame(kFrame);
  }

  // Each test gets its own scene, so frame counts, running sequences and the last press target
  // start fresh.
  Scene scene;
  Node* base;
};

// The coroutine keeps references, not copies, so the counters and the scene must outlive the
// sequence. `steps` tells how far it got: 0 never ran, 1 is waiting, 2 finished.
Task WaitThenCount(float seconds, int& steps, uint64_t& resumedFrame, Scene& s) {
  ++steps;
  co_await Seconds(seconds);
  resumedFrame = s.FrameCount();
  ++steps;
}

TEST_F(EngineTest, SequenceRunsToItsFirstWaitAtOnceAndResumesOnTheRightFrame) {
  struct Case {
    float seconds;
    uint64_t frame;
  };
  // Zero and negative waits still resume in a later frame; 0.5 s at 60 fps is frame 30 exactly.
  for (Case c : {Case{0, 1}, Case{-1, 1}, Case{0.5f, 30}, Case{1.0f / 60, 1}}) {
    // A new scene for each case starts its frame count anew, so the expected frame numbers are
    // absolute.
    Scene s;
    Scene::SetCurrent(&s);
    Node* owner = s.CreateContainer("Owner", {1, 1});
    int steps = 0;
    uint64_t resumed = 0;
    s.Start(owner, WaitThenCount(c.seconds, steps, resumed, s));
    EXPECT_EQ(steps, 1) << "runs at once up to its first wait";
    // The cap of 40 frames ends the loop even if the wait never does; `resumed` then stays 0 and
    // matches no case.
    for (int i = 0; i < 40 && steps < 2; ++i) s.Frame(kFrame);
    EXPECT_EQ(resumed, c.frame) << "wait " << c.seconds;
  }
  // The scenes of the loop are gone by now, so the fixture's own becomes the current one again.
  Scene::SetCurrent(&scene);
}

// This never returns, so it ends only by being dropped. The first tick comes after the first wait:
// starting it leaves `ticks` at 0, and each frame it lives through adds one.
Task Forever(int& ticks) {
  for (;;) {
    co_await NextFrame();
    ++ticks;
  }
}

// The outer sequence belongs to one node and waits on a sequence owned by another. Since Forever
// never returns, `after` can only become true when the inner one is dropped.
Task Outer(Node* inner, int& ticks, bool& after) {
  co_await inner->scene()->Start(inner, Forever(ticks));
  after = true;
}

TEST_F(EngineTest, DestroyedNodeEndsItsSequencesAtTheEndOfTheFrame) {
  Node* n = Child("Owner", base);
  int ticks = 0;
  scene.Start(n, Forever(ticks));
  scene.Frame(kFrame);
  EXPECT_EQ(ticks, 1);
  Destroy(n);
  EXPECT_TRUE(n->Alive()) << "destruction waits for the end of the frame";
  // The sequence still gets its tick in this frame, since the node is removed only at the frame's
  // end. From here on `n` must not be used, so the test looks at the parent's child count instead.
  scene.Frame(kFrame);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(base->ChildCount(), 0u);
  scene.Frame(kFrame);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(scene.RunningSequences(), 0u);
}

TEST_F(EngineTest, DelayedDestructionWaitsItsTime) {
  Node* n = Child("Later", base);
  // The Ref turns false when the node goes, so it can be asked after the destruction, when the
  // plain pointer no longer can.
  Ref<Node> ref(n);
  Destroy(n, 0.5f);
  // 29 frames come to about 0.483 s, just short of the delay; the 30th reaches 0.5 s.
  for (int i = 0; i < 29; ++i) scene.Frame(kFrame);
  EXPECT_TRUE(ref);
  scene.Frame(kFrame);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DeactivatingDropsPendingWaitsEvenWhenReactivatedInTime) {
  Node* parent = Child("Parent", base);
  Node* n = Child("Owner", parent);
  int steps = 0;
  uint64_t resumed = 0;
  scene.Start(n, WaitThenCount(0.1f, steps, resumed, scene));
  // No frame runs between hiding and showing, and only the parent is switched, yet the wait of its
  // child is lost. The 20 frames below are far more than the 6 that 0.1 s would need.
  parent->SetActive(false);
  parent->SetActive(true);
  for (int i = 0; i < 20; ++i) scene.Frame(kFrame);
  EXPECT_EQ(steps, 1);
  // A sequence cannot start on a hidden node either.
  parent->SetActive(false);
  steps = 0;
  // Not even the part before the first wait runs here, so `steps` stays 0 instead of going to 1.
  scene.Start(n, WaitThenCount(0, steps, resumed, scene));
  EXPECT_EQ(steps, 0);
}

TEST_F(EngineTest, AwaitingASequenceGoesOnWhenTheAwaitedOneIsDropped) {
  Node* outerOwner = Child("Outer", base);
  Node* inner = Child("Inner", base);
  int ticks = 0;
  bool after = false;
  scene.Start(outerOwner, Outer(inner, ticks, after));
  scene.Frame(kFrame);
  Destroy(inner);
  // The inner node goes at the end of this frame; the next one gives the waiter its chance to go
  // on.
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  // A waiter never hangs on a sequence whose node went away.
  EXPECT_TRUE(after);
}

TEST_F(EngineTest, TapGoesToTheTopmostTargetAndTheNearestButtonAboveIt) {
  int under = 0, over = 0;
  ButtonNode("Under", base, under);
  // Both buttons cover the same square. The one added later lies on top, because later siblings
  // come above earlier ones.
  Button* top = ButtonNode("Over", base, over);
  // A label on the top button is no tap target: the tap passes to the button.
  Node* label = Child("Label", top->node());
  label->AddComponent<Text>();
  Tap({0, 0});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(scene.LastPressTarget(), top->node());
  // An image child of the button is a target, and the button above it takes the tap.
  Node* icon = Child("Icon", top->node(), {20, 20});
  icon->AddComponent<Image>();
  Tap({0, 0});
  EXPECT_EQ(over, 2);
}

TEST_F(EngineTest, FullScreenImageAndDisabledButtonBlockWhatLiesBeneath) {
  int taps = 0;
  ButtonNode("Beneath", base, taps);
  Node* backdrop = Child("Backdrop", base, {640, 1136});
  // A quarter-opaque image still takes the press, so a dimming backdrop needs no button of its own
  // to shield what is below.
  backdrop->AddComponent<Image>()->color = {0, 0, 0, 0.25f};
  Tap({0, 0});
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(scene.LastPressTarget(), backdrop);
  Destroy(backdrop);
  // Destruction takes effect at the end of a frame, so one must pass before the backdrop stops
  // taking taps.
  scene.Frame(kFrame);

  int topTaps = 0;
  Button* disabled = ButtonNode("Disabled", base, topTaps);
  // A button that is not interactable stays a target: it swallows the tap without a click and
  // without passing it on. Only hiding its node lets the tap through.
  disabled->interactable = false;
  Tap({0, 0});
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(topTaps, 0);
  disabled->node()->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(taps, 1) << "an inactive node is no target";
}

TEST_F(EngineTest, ANodeScaledToNothingCoversNoPoint) {
  int taps = 0;
  ButtonNode("Beneath", base, taps);
  Node* badge = Child("Badge", base, {90, 66});
  badge->AddComponent<Image>();
  badge->localPosition = {0, 300, 0};
  badge->localScale = {0, 0, 0};  // waiting to pop up
  Tap({0, 0});
  EXPECT_EQ(taps, 1);
  // This is the badge's own position, 300 above the button, which reaches only to 50. With the
  // badge scaled to zero nothing is hit there, hence the null target.
  Tap({0, 300});
  EXPECT_EQ(scene.LastPressTarget(), nullptr);
}

TEST_F(EngineTest, MaskClipsTapsToItsRectangle) {
  Node* clip = Child("Clip", base, {100, 100});
  clip->AddComponent<Mask>();
  int taps = 0;
  Button* b = ButtonNode("Wide", clip, taps);
  // The button now spans -200 to 200 but the mask only -50 to 50. A tap at x = 150 is on the
  // button and outside the mask; one at 40 is inside both.
  b->node()->size = {400, 100};
  Tap({150, 0});
  EXPECT_EQ(taps, 0);
  Tap({40, 0});
  EXPECT_EQ(taps, 1);
}

TEST_F(EngineTest, DragScrollsTheNearestScrollViewAndDoesNotTap) {
  Node* view = Child("View", base, {200, 100});
  view->AddComponent<Mask>();
  auto* sv = view->AddComponent<ScrollView>();
  // With vertical scrolling off, the 3 units of upward movement below must leave the content's y
  // at 0.
  sv->vertical = false;
  Node* content = Child("Content", view, {600, 100});
  content->AddComponent<Image>()->raycastTarget = false;
  sv->content = content;
  int taps = 0;
  ButtonNode("Chip", content, taps);
  scene.QueuePointer({PointerPhase::Down, {0, 0}});
  scene.Frame(kFrame);
  for (int i = 1; i <= 5; ++i) {
    // Five moves of 10 units, one per frame, carry the pointer from 0 to -50. The press began on
    // the chip, but its release after this movement counts as the end of a drag and not as a
    // click.
    scene.QueuePointer({PointerPhase::Move, {-10.0f * i, 3}});
    scene.Frame(kFrame);
  }
  scene.QueuePointer({PointerPhase::Up, {-50, 3}});
  scene.Frame(kFrame);
  EXPECT_EQ(taps, 0);
  EXPECT_TRUE(scene.LastPressWasDrag());
  EXPECT_NEAR(content->localPosition.x, -50, 5);
  EXPECT_FLOAT_EQ(content->localPosition.y, 0);
  // Dragged past its end, the content springs back inside.
  const Vec2 chip = content->Child(0)->WorldPosition();
  scene.QueuePointer({PointerPhase::Down, chip});
  scene.QueuePointer({PointerPhase::Move, {chip.x + 400, 0}});
  scene.QueuePointer({PointerPhase::Up, {chip.x + 400, 0}});
  scene.Frame(kFrame);
  // Content 600 wide in a view of 200 can shift (600 - 200) / 2 = 200 to either side. The pull of
  // 400 takes it beyond that, and the 120 frames after it, 2 s, let it settle back at the limit.
  EXPECT_GT(content->localPosition.x, 200);
  for (int i = 0; i < 120; ++i) scene.Frame(kFrame);
  EXPECT_NEAR(content->localPosition.x, 200, 0.5);
}

TEST_F(EngineTest, PathsNameNodesWithIndexesAndSlashes) {
  Node* a = Child("Cash", base);
  Node* b = Child("Cash", base);
  // A slash inside a name looks like a path separator, so lookup has to match names of existing
  // nodes and cannot simply split the path at each slash.
  Node* label = Child("Music On/Off", b);
  EXPECT_EQ(scene.FindPath("BasePanel/Cash"), a);
  // The index counts siblings of the same name from 0, and -1 is the last of them. Without an
  // index the first is meant.
  EXPECT_EQ(scene.FindPath("BasePanel/Cash[1]"), b);
  EXPECT_EQ(scene.FindPath("BasePanel/Cash[-1]"), b);
  EXPECT_EQ(scene.FindPath("BasePanel/Cash[2]"), nullptr);
  EXPECT_EQ(scene.FindPath("BasePanel/Cash[1]/Music On/Off"), label);
  // Unlike a plain name, the wildcard form gives the last of the two matches here, not the first.
  EXPECT_EQ(scene.FindPath("**/Cash"), b);
  EXPECT_EQ(b->Path(), "BasePanel/Cash[1]");
  EXPECT_EQ(scene.FindPath(label->Path()), label);
}

TEST_F(EngineTest, ReparentingKeepsLocalValuesOrTheWorldPosition) {
  Node* p = Child("P", base);
  p->localPosition = {100, 50, 0};
  p->localScale = {2, 2, 1};
  Node* n = Child("N", base);
  n->localPosition = {10, 10, 0};
  // Keeping the world position means undoing the parent's transform: x becomes (10 - 100) / 2 =
  // -45, y becomes (10 - 50) / 2 = -20, and the scale 1 / 2 = 0.5.
  n->SetParent(p, true);
  EXPECT_NEAR(n->WorldPosition().x, 10, 1e-4);
  EXPECT_NEAR(n->WorldPosition().y, 10, 1e-4);
  EXPECT_NEAR(n->localScale.x, 0.5, 1e-5);
  // Without the flag the local values are carried over as they are, so x stays -45 and the node
  // jumps in world space.
  n->SetParent(base, false);
  EXPECT_NEAR(n->localPosition.x, -45, 1e-4);
  n->SetAsLastSibling();
  EXPECT_EQ(n->SiblingIndex(), 1);
}

// Writes its name into a shared log on every frame update; `onUpdate` runs after the entry.
class Recorder : public Component {
 public:
  Recorder(std::string n, std::vector<std::string>& out) : name(std::move(n)), log(out) {}
  void Start() override { log.push_back(name + " start"); }
  void Update(float) override {
    log.push_back(name);
    // The callback is emptied before it is called, so it runs in one update only and the test must
    // set it again for another.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> onUpdate;
};

TEST_F(EngineTest, FrameUpdatesGoDepthFirstAndSeeTheTreeAsItChangesWithinTheFrame) {
  std::vector<std::string> log;
  Node* a = Child("A", base);
  Node* b = Child("B", a);
  Node* c = Child("C", base);
  Node* d = Child("D", base);
  Node* hidden = Child("Hidden", base);
  hidden->SetActive(false);
  auto* ra = a->AddComponent<Recorder>("a", log);
  b->AddComponent<Recorder>("b", log);
  c->AddComponent<Recorder>("c", log);
  auto* rd = d->AddComponent<Recorder>("d", log);
  // The node sits under a hidden parent, so its recorder gets neither Start nor Update until that
  // parent is shown.
  Node* late = Child("Late", hidden);
  late->AddComponent<Recorder>("late", log);
  scene.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a", "b start", "b", "c start", "c",
                                           "d start", "d"}));

  // Within one frame: a node hidden by an earlier update is skipped, a component added or a
  // node shown is first updated the next frame, and one destroyed still runs to the frame's end.
  log.clear();
  // A's update comes first in the frame, so what it changes here concerns nodes still to be
  // visited in the same frame.
  ra->onUpdate = [&] {
    c->SetActive(false);
    b->AddComponent<Recorder>("b2", log);
    hidden->SetActive(true);
    // This destroys the component alone; node D stays in the tree.
    Destroy(rd);
  };
  scene.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));
  log.clear();
  scene.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b2 start", "b2", "late start", "late"}));

  // A node moved under a hidden parent mid-frame is skipped at once; moved back, it runs again
  // in its new place in the order.
  log.clear();
  hidden->SetActive(false);
  ra->onUpdate = [&] { b->SetParent(hidden); };
  scene.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  log.clear();
  // Moving B back makes it the last child of the base, so it now runs after C. Its recorders were
  // started before and do not log a start again.
  b->SetParent(base);
  c->SetActive(true);
  scene.Frame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b", "b2"}));
}

Task Finishes(float seconds) {
  co_await Seconds(seconds);
}

// The sequence and the name are taken by value because the coroutine outlives the call that made
// it. With 0 seconds it begins to wait on `target` at once, while it is being started.
Task AwaitAfter(float seconds, Sequence target, std::string name, std::vector<std::string>& log,
                Scene& s) {
  if (seconds > 0) co_await Seconds(seconds);
  co_await target;
  log.push_back(name + " " + std::to_string(s.FrameCount()));
}

TEST_F(EngineTest, WaitersOfOneSequenceGoOnInTheFrameItEndsInTheOrderTheyStarted) {
  std::vector<std::string> log;
  Node* n = Child("Owner", base);
  Sequence target = scene.Start(n, Finishes(0.5f));
  // The first to start is the last to begin waiting.
  scene.Start(n, AwaitAfter(0.1f, target, "first", log, scene));
  scene.Start(n, AwaitAfter(0, target, "second", log, scene));
  scene.Start(n, AwaitAfter(0.2f, target, "third", log, scene));
  for (int i = 0; i < 40; ++i) scene.Frame(kFrame);
  // They began waiting in the order second, first, third, yet go on in the order of their start.
  // All do so in frame 30, which is 0.5 s at 60 fps.
  EXPECT_EQ(log, (std::vector<std::string>{"first 30", "second 30", "third 30"}));
  EXPECT_EQ(scene.RunningSequences(), 0u);
}

TEST_F(EngineTest, SequencesEndWithTheSubtreeTheirNodeIsInWhenItGoes) {
  Node* stay = Child("Stay", base);
  Node* leave = Child("Leave", base);
  Node* deep = Child("Deep", Child("Middle", leave));
  Node* moved = Child("Moved", leave);
  int deepTicks = 0, movedTicks = 0, stayTicks = 0;
  scene.Start(deep, Forever(deepTicks));
  scene.Start(moved, Forever(movedTicks));
  scene.Start(stay, Forever(stayTicks));
  // The move comes before the destruction, so this node's sequence belongs to the subtree of Stay
  // when Leave goes.
  moved->SetParent(stay);
  Destroy(leave);
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  EXPECT_EQ(deepTicks, 1) << "ended with its grandparent";
  EXPECT_EQ(movedTicks, 2) << "moved out before its old parent went";
  // Hiding a grandparent drops what runs below it, and only that.
  base->SetActive(false);
  base->SetActive(true);
  scene.Frame(kFrame);
  EXPECT_EQ(movedTicks, 2);
  EXPECT_EQ(stayTicks, 2);
  EXPECT_EQ(scene.RunningSequences(), 0u);
}

}  // namespace

namespace {

Task WaitFrames(int n) {
  for (int i = 0; i < n; ++i) co_await NextFrame{};
}

// Stands for a component that animates: 0 asks for every frame, kNothingDue for none.
class Mover : public Component {
 public:
  bool moving = false;
  double NextChangeIn() const override { return moving ? 0 : kNothingDue; }
};

}  // namespace

TEST_F(EngineTest, NextDueIsTheSoonestWaitAndEveryFrameWhileAnythingMoves) {
  scene.Frame(kFrame);
  EXPECT_EQ(scene.NextDueIn(), Component::kNothingDue);  // nothing but input can change it

  Node* n = Child("N", base);
  int steps = 0;
  uint64_t resumed = 0;
  n->AddComponent<Image>()->StartSequence(WaitThenCount(2, steps, resumed, scene));
  // Due later than the 2 s wait, so it stays out of the answer until that wait is over.
  Destroy(Child("Later", base), 3);
  auto* mover = n->AddComponent<Mover>();
  EXPECT_EQ(scene.NextDueIn(), 0);  // a component that has not started yet
  scene.Frame(kFrame);
  EXPECT_NEAR(scene.NextDueIn(), 2 - kFrame, 1e-4);

  mover->moving = true;
  EXPECT_EQ(scene.NextDueIn(), 0);
  mover->moving = false;
  mover->StartSequence(WaitFrames(2));
  EXPECT_EQ(scene.NextDueIn(), 0);
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  scene.Frame(kFrame);
  // Four frames have passed since the 2 s wait began: one before the mover moved and the three
  // above, which also used up the two-frame sequence.
  EXPECT_NEAR(scene.NextDueIn(), 2 - 4 * kFrame, 1e-4);
  scene.QueuePointer({PointerPhase::Down, {0, 0}});
  // Input that is queued but not yet handled makes a frame due at once.
  EXPECT_EQ(scene.NextDueIn(), 0);
  scene.Frame(kFrame);

  // Sleeping as told lands on the frame the wait ends in; the destruction is next.
  scene.Frame(static_cast<float>(scene.NextDueIn()));
  EXPECT_EQ(steps, 2);
  // The destruction was set for 3 s and about 2 s have gone by, so 1 s is left.
  EXPECT_NEAR(scene.NextDueIn(), 1, 1e-4);
  scene.Frame(static_cast<float>(scene.NextDueIn()));
  EXPECT_EQ(base->ChildCount(), 1u);
  EXPECT_EQ(scene.NextDueIn(), 0);  // the tree changed: one frame to see it anew
  scene.Frame(kFrame);
  EXPECT_EQ(scene.NextDueIn(), Component::kNothingDue);
}

TEST_F(EngineTest, StartWorkRunsAtOnceUnlessHeldThenInOrderAndAtOnceAgain) {
  std::vector<std::string> ran;
  // This scene was never told to hold, so the work runs inside the call, though no frame has run
  // yet.
  scene.AfterFirstFrame([&] { ran.push_back("now"); });
  EXPECT_EQ(ran, std::vector<std::string>{"now"});

  Scene held;
  held.HoldStartWork();
  held.AfterFirstFrame([&] { ran.push_back("a"); });
  held.AfterFirstFrame([&] {
    ran.push_back("b");
    // Work added while the held work is being run joins the end of the same run and needs no
    // second call.
    held.AfterFirstFrame([&] { ran.push_back("b's own"); });
  });
  held.Frame(kFrame);
  EXPECT_EQ(ran.size(), 1u) << "held past the first frame";
  EXPECT_EQ(held.NextDueIn(), 0) << "held work is due";
  held.RunHeldStartWork();
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "a", "b", "b's own"}));
  // Running the held work also ends the hold, so this runs within the call.
  held.AfterFirstFrame([&] { ran.push_back("later"); });
  EXPECT_EQ(ran.back(), "later");
  held.RunHeldStartWork();
  EXPECT_EQ(ran.size(), 5u) << "nothing runs twice";
}
