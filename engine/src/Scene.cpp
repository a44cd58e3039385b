/*
 * Runs a scene graph frame by frame: Frame moves the clock on, then handles queued input, updates
 * components, resumes coroutine sequences and last removes what is due for destruction. The scene
 * owns its root nodes and the coroutine handles, while Refs are checked for null because their
 * target may have gone. Callbacks can add, hide or destroy things in the middle of a pass, so the
 * loops that make them set lists aside or recheck entries before use. NextDueIn tells how long the
 * caller may idle before a Frame has work.
 */
#include "cardorin/Scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cardorin/Graphic.h"
#include "cardorin/Mask.h"
#include "cardorin/ScrollView.h"
#include "cardorin/Selectable.h"

namespace cardorin {
namespace {

// The first scene built while this is null claims it, and it is cleared when that scene dies.
Scene* gCurrent = nullptr;
// Frame times are sums of 1/60 s; a wait of 0.5 s must end on frame 30, not 31.
constexpr double kTimeEpsilon = 1e-6;

// Maps the point back into the node's own space, where the node is centred on the origin, and
// compares it with half the size. Points on the border count as inside.
bool Contains(const Affine& world, Vec2 size, Vec2 p) {
  if (world.Determinant() == 0) return false;  // scaled to nothing: covers no point
  const Vec2 q = world.Inverse().Apply(p);
  return std::fabs(q.x) <= size.x * 0.5f && std::fabs(q.y) <= size.y * 0.5f;
}

// The search begins at n itself, then climbs through its parents; a null n gives null.
template <class T>
T* NearestAbove(Node* n) {
  for (; n; n = n->parent())
    if (auto* t = n->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace

Scene::Scene() {
  if (!gCurrent) gCurrent = this;
}

Scene::~Scene() {
  // Coroutine frames go first, while the nodes their locals may point to still exist.
  for (auto& s : sequences_)
    if (s->handle) s->handle.destroy();
  sequences_.clear();
  roots_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::Current() {
  return gCurrent;
}
void Scene::SetCurrent(Scene* scene) {
  gCurrent = scene;
}

Node* Scene::CreateNode(const std::string& name) {
  TreeChanged(false);
  roots_.push_back(std::unique_ptr<Node>(new Node(this, name)));
  return roots_.back().get();
}

// The order of creation matters: HitTest tries later containers first, and FindContainer returns
// the earliest of those sharing a name.
Node* Scene::CreateContainer(const std::string& name, Vec2 size) {
  Node* n = CreateNode(name);
  n->size = size;
  containers_.push_back(n);
  return n;
}

Node* Scene::FindContainer(const std::string& name) const {
  for (Node* c : containers_)
    if (c->name == name) return c;
  return nullptr;
}

// Work is queued only while the scene is holding; otherwise it runs before this call returns.
void Scene::AfterFirstFrame(std::function<void()> work) {
  if (holding_)
    held_.push_back(std::move(work));
  else
    work();
}

void Scene::RunHeldStartWork() {
  holding_ = false;
  // What the held work asks to run after the first frame runs at once now, inside it.
  std::vector<std::function<void()>> held = std::move(held_);
  held_.clear();
  for (auto& work : held) work();
}

// Time moves first so that waits and destructions compare with this frame's time. Destructions
// come last, so a node destroyed during the frame stays in memory until the other steps are done.
void Scene::Frame(float dt) {
  dt_ = dt;
  time_ += dt;
  ++frame_;
  RunInput();
  RunUpdates(dt);
  RunSequences();
  RunDestructions();
}

// Returns the seconds until a Frame is needed: 0 when work is waiting now, kNothingDue when
// nothing is scheduled. With a sequence due in 0.5 s and a destruction in 0.2 s, the result is
// 0.2.
double Scene::NextDueIn() const {
  if (!input_.empty() || updatesStale_ || !held_.empty()) return 0;
  double due = Component::kNothingDue;
  for (const auto& ref : updates_) {
    const Component* c = ref.get();
    if (!c || !c->enabled) continue;
    // A component that has not started needs a frame for its Start call, whatever it would report
    // itself.
    if (!c->started_) return 0;
    due = std::min(due, c->NextChangeIn());
    if (due <= 0) return 0;
  }
  for (const auto& s : sequences_) {
    if (s->done) continue;
    if (s->wait == SequenceState::WaitKind::Frame) return 0;
    if (s->wait == SequenceState::WaitKind::Seconds) due = std::min(due, s->wakeTime - time_);
  }
  for (const PendingDestroy& d : destroys_) due = std::min(due, d.due - time_);
  return std::max(0.0, due);
}

// ---- Timed sequences ----

Sequence Scene::Start(Node* owner, Task task) {
  // Release hands over the coroutine handle, which the scene must now destroy itself, as End and
  // the destructor do.
  auto h = task.Release();
  if (!h) return {};
  auto state = std::make_shared<SequenceState>();
  state->handle = h;
  state->scene = this;
  state->owner = owner;
  state->owned = owner != nullptr;
  h.promise().state = state;
  if (owner && (!owner->Alive() || !owner->ActiveInHierarchy() || owner->destroyed())) {
    // A sequence cannot start on a node that is hidden or going away.
    h.destroy();
    state->handle = {};
    state->done = true;
    return Sequence(state);
  }
  // Serials record the order of starting, which Finish and DropSequencesUnder sort by.
  state->serial = nextSerial_++;
  if (owner) {
    auto& owned = owner->sequences_;
    // Ended sequences are cleared out here so that the owner's list does not grow with each start.
    std::erase_if(owned, [](auto& s) { return s->done; });
    owned.push_back(state);
  }
  sequences_.push_back(state);
  // The body runs up to its first wait before Start returns, so a short sequence may already be
  // finished when the caller gets it.
  Resume(state);
  return Sequence(state);
}

void Scene::Resume(const std::shared_ptr<SequenceState>& s) {
  // Resuming a coroutine that is already executing is undefined, so a call made from inside its
  // own body is turned away by the running flag.
  if (s->done || !s->handle || s->running) return;
  // Cleared before the resume, so that a wait set by the body as it runs is the one that remains.
  s->wait = SequenceState::WaitKind::None;
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->handle && s->handle.done()) Finish(s);
}

// Destroys the frame without waking waiters; RunSequences notices through waitingOn->done that
// their wait is over. Clearing the handle prevents a second destroy.
void Scene::End(SequenceState& s) {
  s.done = true;
  if (s.handle) s.handle.destroy();
  s.handle = {};
}

void Scene::Finish(const std::shared_ptr<SequenceState>& s) {
  if (s->done) return;
  End(*s);
  // Whoever waits on this sequence goes on in the same frame, in the order they started.
  std::vector<std::shared_ptr<SequenceState>> waiters;
  // The list is emptied before anyone is resumed, so waiters can be added meanwhile without
  // disturbing this loop. Those already gone fail to lock and drop out.
  for (auto& w : std::exchange(s->waiters, {}))
    if (auto p = w.lock()) waiters.push_back(std::move(p));
  std::sort(waiters.begin(), waiters.end(), [](auto& a, auto& b) { return a->serial < b->serial; });
  // Sorting puts duplicates side by side, which unique needs; a sequence listed twice is resumed
  // once.
  waiters.erase(std::unique(waiters.begin(), waiters.end()), waiters.end());
  for (auto& w : waiters) {
    // Checked again because an earlier waiter may have ended this one or already set it going.
    if (!w->done && w->wait == SequenceState::WaitKind::Sequence && w->waitingOn == s) {
      w->waitingOn.reset();
      Resume(w);
    }
  }
}

// Collects the whole subtree's sequences before ending any, since destroying a frame runs
// destructors that could change the lists being walked.
void Scene::DropSequencesUnder(Node* node) {
  if (sequences_.empty()) return;
  std::vector<std::shared_ptr<SequenceState>> ending;
  std::vector<Node*> stack{node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // A running sequence is left alone, because its frame cannot be destroyed while it executes.
    // RunSequences ends it later if its owner is gone or hidden by then.
    for (auto& s : n->sequences_)
      if (!s->done && s->owned && !s->running) ending.push_back(s);
    for (auto& child : n->children_) stack.push_back(child.get());
  }
  std::sort(ending.begin(), ending.end(), [](auto& a, auto& b) { return a->serial < b->serial; });
  for (auto& s : ending) End(*s);
}

void Scene::RunSequences() {
  // The count is fixed up front, so sequences started during this pass are not checked until the
  // next frame.
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count && i < sequences_.size(); ++i) {
    SequenceState& s = *sequences_[i];
    if (s.done || s.running) continue;
    if (s.owned) {
      Node* owner = s.owner.get();
      if (!owner || !owner->ActiveInHierarchy()) {
        End(s);
        continue;
      }
    }
    bool ready = false;
    switch (s.wait) {
      case SequenceState::WaitKind::Seconds:
        ready = frame_ >= s.wakeFrame && time_ + kTimeEpsilon >= s.wakeTime;
        break;
      case SequenceState::WaitKind::Frame:
        ready = frame_ >= s.wakeFrame;
        break;
      case SequenceState::WaitKind::Sequence:
        // Covers a target that was ended by End, which resumes nobody.
        ready = !s.waitingOn || s.waitingOn->done;
        break;
      case SequenceState::WaitKind::None:
        break;
    }
    if (ready) {
      // Resuming may start sequences and grow the list under this entry.
      const std::shared_ptr<SequenceState> keep = sequences_[i];
      Resume(keep);
    }
  }
  // Removal waits until the loop is over, because erasing inside it would shift the indices.
  std::erase_if(sequences_, [](auto& s) { return s->done; });
}

// ---- Frame updates and destruction ----

std::vector<Ref<Component>> Scene::AllComponents(bool activeOnly) const {
  std::vector<Ref<Component>> out;
  std::vector<Node*> stack;
  // Roots and children are pushed in reverse so that they pop in their own order, each parent
  // ahead of its children.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // Skipping a hidden node also skips everything below it, as its children are never pushed.
    if (activeOnly && !n->activeSelf()) continue;
    for (auto& c : n->Components()) out.emplace_back(c.get());
    for (size_t i = n->ChildCount(); i-- > 0;) stack.push_back(n->Child(i));
  }
  return out;
}

void Scene::StartPending() {
  for (auto& ref : AllComponents(true)) {
    Component* c = ref.get();
    if (!c || c->started_ || !c->enabled || !c->node()->ActiveInHierarchy()) continue;
    // Set before the call, so a Start that leads back here does not run twice.
    c->started_ = true;
    c->Start();
  }
}

void Scene::BroadcastPause(bool paused) {
  for (auto& ref : AllComponents(false))
    if (Component* c = ref.get()) c->OnApplicationPause(paused);
}

void Scene::BroadcastScreenResized(Vec2 screenSize) {
  // Containers take the new size first, so the callbacks below already see it.
  for (Node* c : containers_) c->size = screenSize;
  for (auto& ref : AllComponents(false))
    if (Component* c = ref.get()) c->OnScreenResized();
}

// Any change makes the next RunUpdates rebuild its list. The version rises only for changes of
// visibility, which tells a pass under way to check its nodes again.
void Scene::TreeChanged(bool visibility) {
  updatesStale_ = true;
  if (visibility) ++visibilityVersion_;
}

void Scene::RunUpdates(float dt) {
  if (updatesStale_) {
    updates_ = AllComponents(true);
    updatesStale_ = false;
  }
  // Until a node is hidden or moved, every node on the list is still visible.
  const uint64_t version = visibilityVersion_;
  // Moving the list out keeps the loop valid when a callback changes the scene; components added
  // during the pass wait for a later frame.
  std::vector<Ref<Component>> list = std::move(updates_);
  updates_.clear();
  for (auto& ref : list) {
    Component* c = ref.get();
    if (!c || !c->enabled) continue;
    if (visibilityVersion_ != version && !c->node()->ActiveInHierarchy()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may have destroyed its own component, so the Ref is read again before Update.
      if (!ref.get()) continue;
    }
    c->Update(dt);
  }
  // The list is reused only if nothing changed during the pass, which spares a walk of the tree in
  // quiet frames.
  if (!updatesStale_ && updates_.empty()) updates_ = std::move(list);
}

// Only queues the node; RunDestructions removes it. Without a delay it is marked as pending at
// once, while a call at time 2 with delay 0.5 leaves it unmarked and due at 2.5.
void Scene::Destroy(Node* node, float delay) {
  if (!node || !node->Alive()) return;
  if (delay <= 0) node->destroyPending_ = true;
  destroys_.push_back({Ref<Node>(node), {}, time_ + std::max(0.0f, delay)});
}

void Scene::Destroy(Component* component, float delay) {
  if (!component || !component->Alive()) return;
  destroys_.push_back({{}, Ref<Component>(component), time_ + std::max(0.0f, delay)});
}

void Scene::RunDestructions() {
  // The due ones move out in the order they were asked for; the rest close up where they are.
  std::vector<PendingDestroy> now;
  size_t kept = 0;
  for (size_t i = 0; i < destroys_.size(); ++i) {
    if (destroys_[i].due <= time_ + kTimeEpsilon) {
      now.push_back(std::move(destroys_[i]));
    } else {
      if (kept != i) destroys_[kept] = std::move(destroys_[i]);
      ++kept;
    }
  }
  // The queue is settled before anything is destroyed, so a Destroy call made by a destructor is
  // queued for a later frame.
  destroys_.resize(kept);
  for (auto& d : now) {
    // Each Ref is resolved only now, since an earlier entry may have taken this target with it.
    if (Component* c = d.component.get()) c->node()->RemoveComponentNow(c);
    if (Node* n = d.node.get()) DestroyNow(n);
  }
}

void Scene::DestroyNow(Node* node) {
  // The raw pointer must leave containers_ before the node is freed, and sequences end while the
  // subtree is still whole.
  containers_.erase(std::remove(containers_.begin(), containers_.end(), node), containers_.end());
  MarkDead(node);
  std::unique_ptr<Node> gone = node->Detach();
  gone.reset();
}

void Scene::MarkDead(Node* node) {
  // Sequences owned inside the subtree end with it.
  DropSequencesUnder(node);
}

// ---- Taps and drags ----

Node* Scene::HitNode(Node* node, Vec2 p, const Affine& parentWorld) const {
  if (!node->activeSelf()) return nullptr;
  const Affine world = parentWorld * node->LocalMatrix();
  const bool inside = Contains(world, node->size, p);
  // A mask hides what lies outside it, so a miss ends the search for the whole subtree. Without
  // one the children are still tried, as they may reach beyond their parent.
  if (!inside && node->GetComponent<Mask>()) return nullptr;
  // Children are drawn over their parent and later ones over earlier ones, so the search runs
  // backwards and tries the node itself last.
  for (size_t i = node->ChildCount(); i-- > 0;)
    if (Node* hit = HitNode(node->Child(i), p, world)) return hit;
  Graphic* g = node->graphic();
  if (inside && g && g->enabled && g->raycastTarget) return node;
  return nullptr;
}

Node* Scene::HitTest(Vec2 point) const {
  for (auto it = containers_.rbegin(); it != containers_.rend(); ++it)
    if (Node* hit = HitNode(*it, point, Affine{})) return hit;
  return nullptr;
}

void Scene::RunInput() {
  std::vector<PointerEvent> events;
  // Swapping the queue out leaves events added by a tap handler for the next frame.
  events.swap(input_);
  for (const PointerEvent& e : events) {
    switch (e.phase) {
      case PointerPhase::Down:
        PressDown(e.position);
        break;
      case PointerPhase::Move:
        PressMove(e.position);
        break;
      case PointerPhase::Up:
        PressUp(e.position);
        break;
    }
  }
}

void Scene::PressDown(Vec2 p) {
  pressing_ = true;
  dragging_ = false;
  pressStart_ = pressLast_ = p;
  Node* hit = HitTest(p);
  pressHit_ = hit;
  Selectable* sel = NearestAbove<Selectable>(hit);
  // Remembered even when not interactable; only the pressed look depends on that here, and PressUp
  // checks it again.
  pressSelectable_ = sel;
  if (sel && sel->interactable) sel->pressed = true;
  dragScroll_ = nullptr;
}

void Scene::PressMove(Vec2 p) {
  if (!pressing_) return;
  if (!dragging_ && (p - pressStart_).SqrMagnitude() > kDragThreshold * kDragThreshold) {
    dragging_ = true;
    // Once the press becomes a drag, the selectable lets go and PressUp sends no tap.
    if (Selectable* sel = pressSelectable_.get()) sel->pressed = false;
    ScrollView* sv = NearestAbove<ScrollView>(pressHit_.get());
    dragScroll_ = sv;
    if (sv) sv->BeginDrag();
    // Going back to the start makes the first Drag include the distance covered before the
    // threshold was passed.
    pressLast_ = pressStart_;
  }
  if (dragging_) {
    if (ScrollView* sv = dragScroll_.get()) {
      // The drag is measured in the scroll view's own units.
      const Affine inv = sv->node()->WorldMatrix().Inverse();
      // Mapping both points and subtracting cancels the view's position and leaves its scale:
      // under a scale of 2, a move of 10 becomes 5.
      const Vec2 a = inv.Apply(pressLast_), b = inv.Apply(p);
      sv->Drag(b - a, dt_ > 0 ? dt_ : 1.0f / 60);
    }
  }
  pressLast_ = p;
}

void Scene::PressUp(Vec2 p) {
  if (!pressing_) return;
  // The release position counts as a last move, so a press released far away is a drag even if no
  // Move event came between.
  PressMove(p);
  pressing_ = false;
  Selectable* sel = pressSelectable_.get();
  if (sel) sel->pressed = false;
  lastPressWasDrag_ = dragging_;
  if (dragging_) {
    if (ScrollView* sv = dragScroll_.get()) sv->EndDrag();
    lastPress_ = dragScroll_.get() ? dragScroll_->node() : pressHit_.get();
    lastPressPath_ = lastPress_ ? lastPress_->Path() : std::string();
  } else {
    lastPress_ = sel ? sel->node() : pressHit_.get();
    // The path is stored as text before OnTap runs, because the tap may destroy the node.
    lastPressPath_ = lastPress_ ? lastPress_->Path() : std::string();
    // A tap completes on the selectable it started on, if the release is still over it.
    if (sel && sel->interactable && sel->enabled && sel->node()->ActiveInHierarchy() &&
        NearestAbove<Selectable>(HitTest(p)) == sel)
      sel->OnTap();
  }
  dragging_ = false;
  pressSelectable_ = nullptr;
  dragScroll_ = nullptr;
}

}  // namespace cardorin
