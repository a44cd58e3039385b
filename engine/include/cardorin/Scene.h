#pragma once
// The one scene: its containers, the frame loop, timed sequences, destruction and taps.
//
// Each frame, in this order: input events, the frame update of every component on a visible
// node, the resumption of waiting sequences, the end-of-frame destructions. Drawing follows,
// by the backend's renderer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cardorin/Math.h"
#include "cardorin/Node.h"
#include "cardorin/Sequence.h"

namespace cardorin {

class Selectable;
class ScrollView;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase;
  Vec2 position;  // layout units, origin at the screen centre, y up
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene of this run (the node factories create their nodes in it).
  static Scene* Current();
  static void SetCurrent(Scene* scene);

  // A full-screen container: drawn, and reached by taps, in the order they were made.
  Node* CreateContainer(const std::string& name, Vec2 size);
  Node* FindContainer(const std::string& name) const;
  const std::vector<Node*>& Containers() const { return containers_; }
  Node* CreateNode(const std::string& name);

  // Runs the Start of every component not yet started (the start-up before the first frame).
  void StartPending();
  // Start-up work that the first frame does not show (a stand-in's records opened, a reminder
  // scheduled). It runs at once, unless the backend asked to hold it (HoldStartWork) so that
  // its first frame comes sooner: then it runs, in the order it came, at RunHeldStartWork, and
  // whatever comes after that runs at once again.
  void AfterFirstFrame(std::function<void()> work);
  void HoldStartWork() { holding_ = true; }
  void RunHeldStartWork();
  // Tells every component that the game goes to the background or comes back.
  void BroadcastPause(bool paused);
  // Gives every container the screen's new layout size and tells every component.
  void BroadcastScreenResized(Vec2 screenSize);

  // Runs one frame of `dt` seconds (drawing is the caller's).
  void Frame(float dt);
  // Seconds of scene time from now until a frame would change anything, had no input come:
  // 0 when the next frame does (an animation or a one-frame wait running, input queued, a
  // component not yet started, start-up work held), Component::kNothingDue when only input can.
  // Ask after a frame.
  double NextDueIn() const;
  double Time() const { return time_; }
  uint64_t FrameCount() const { return frame_; }
  float DeltaTime() const { return dt_; }

  Sequence Start(Node* owner, Task task);
  // Ends, in start order, every sequence owned in the subtree that is not running just now.
  void DropSequencesUnder(Node* node);
  size_t RunningSequences() const { return sequences_.size(); }

  void Destroy(Node* node, float delay);
  void Destroy(Component* component, float delay);

  void QueuePointer(PointerEvent e) { input_.push_back(e); }
  // The topmost tap target under the point, or null.
  Node* HitTest(Vec2 point) const;
  // The node the last completed press landed on (the button or toggle that took it, else the
  // tap target that stopped it), null when it met nothing.
  Node* LastPressTarget() const { return lastPress_.get(); }
  // The path of that node as it was when the press ended; empty when it took none. Kept apart
  // from the node because a button often destroys its own dialog.
  const std::string& LastPressPath() const { return lastPressPath_; }
  bool LastPressWasDrag() const { return lastPressWasDrag_; }
  static constexpr float kDragThreshold = 5;  // layout units

  // Finds a node by driver path ("BasePanel/DealBoard", "Cash[1]", "**/Name").
  Node* FindPath(const std::string& path) const;
  std::vector<Node*> FindAllVisible(const std::string& name) const;

  // Called once when a sequence body throws; default logs and drops it.
  std::function<void(const std::string&)> onError;

 private:
  friend class Sequence;
  friend struct Seconds;
  friend struct NextFrame;
  friend class Node;
  void Resume(const std::shared_ptr<SequenceState>& s);
  void Finish(const std::shared_ptr<SequenceState>& s);
  static void End(SequenceState& s);
  void RunSequences();
  void RunUpdates(float dt);
  std::vector<Ref<Component>> AllComponents(bool activeOnly) const;
  void RunDestructions();
  void RunInput();
  void DestroyNow(Node* node);
  void MarkDead(Node* node);
  // Called by nodes: the components' tree changed (`visibility`: a node was shown, hidden or
  // moved to another parent).
  void TreeChanged(bool visibility);
  Node* HitNode(Node* node, Vec2 p, const Affine& parentWorld) const;
  void PressDown(Vec2 p);
  void PressMove(Vec2 p);
  void PressUp(Vec2 p);

  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Node*> containers_;
  std::vector<std::shared_ptr<SequenceState>> sequences_;
  uint64_t nextSerial_ = 0;
  // The components of visible nodes in tree order, kept from frame to frame until the tree
  // changes; the visibility version tells the updates whether a node was hidden since.
  std::vector<Ref<Component>> updates_;
  bool updatesStale_ = true;
  uint64_t visibilityVersion_ = 0;
  struct PendingDestroy {
    Ref<Node> node;
    Ref<Component> component;
    double due;
  };
  std::vector<PendingDestroy> destroys_;
  std::vector<PointerEvent> input_;
  bool holding_ = false;
  std::vector<std::function<void()>> held_;
  double time_ = 0;
  uint64_t frame_ = 0;
  float dt_ = 0;

  // The press in progress.
  Ref<Node> pressHit_;
  Ref<Selectable> pressSelectable_;
  Ref<ScrollView> dragScroll_;
  Vec2 pressStart_, pressLast_;
  bool pressing_ = false;
  bool dragging_ = false;
  Ref<Node> lastPress_;
  std::string lastPressPath_;
  bool lastPressWasDrag_ = false;
};

}  // namespace cardorin
