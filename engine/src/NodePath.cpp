// Finding nodes by the automation driver's paths.
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "cardorin/Scene.h"

namespace cardorin {
namespace {

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

constexpr int kNoIndex = 1 << 30;

// "Chip#3[2]" -> name "Chip#3", index 2; "Cash" -> index 0.
void ParseSegment(const std::string& seg, std::string& name, int& index) {
  name = seg;
  index = 0;
  if (seg.size() < 3 || seg.back() != ']') return;
  const size_t open = seg.rfind('[');
  if (open == std::string::npos) return;
  const std::string inner = seg.substr(open + 1, seg.size() - open - 2);
  if (inner.empty()) return;
  size_t i = inner[0] == '-' ? 1 : 0;
  if (i == inner.size()) return;
  for (; i < inner.size(); ++i)
    if (inner[i] < '0' || inner[i] > '9') return;
  name = seg.substr(0, open);
  // An index past any child count names no node.
  long long k = 0;
  const auto [end, error] = std::from_chars(inner.data(), inner.data() + inner.size(), k);
  if (error != std::errc() || end != inner.data() + inner.size() || k > kNoIndex || k < -kNoIndex)
    k = kNoIndex;
  index = static_cast<int>(k);
}

Node* Pick(const std::vector<Node*>& candidates, const std::string& seg) {
  std::string name;
  int index;
  ParseSegment(seg, name, index);
  std::vector<Node*> same;
  for (Node* n : candidates)
    if (n->name == name) same.push_back(n);
  if (index < 0) index += static_cast<int>(same.size());
  if (index < 0 || index >= static_cast<int>(same.size())) return nullptr;
  return same[static_cast<size_t>(index)];
}

// Names may hold '/', so a segment that names nothing is tried joined with the next ones.
Node* Walk(const std::vector<Node*>& level, const std::vector<std::string>& parts, size_t i) {
  std::string seg;
  for (size_t j = i; j < parts.size(); ++j) {
    seg = j == i ? parts[j] : seg + "/" + parts[j];
    if (Node* n = Pick(level, seg)) {
      if (j + 1 == parts.size()) return n;
      if (Node* deeper = Walk(n->Children(), parts, j + 1)) return deeper;
    }
  }
  return nullptr;
}

void CollectVisible(Node* n, const std::string& name, std::vector<Node*>& out) {
  if (!n->activeSelf()) return;
  if (n->name == name) out.push_back(n);
  for (Node* c : n->Children()) CollectVisible(c, name, out);
}

}  // namespace

std::vector<Node*> Scene::FindAllVisible(const std::string& name) const {
  std::vector<Node*> out;
  for (Node* c : containers_) CollectVisible(c, name, out);
  return out;
}

namespace {

// "**/NAME/A/B": the topmost visible NAME (the last in drawing order), then A/B below it. A name
// may hold '/', so the shortest leading name that some visible node has is tried first.
Node* FindBelowTopmost(const Scene& scene, const std::vector<std::string>& parts) {
  std::string name;
  for (size_t j = 0; j < parts.size(); ++j) {
    name = j == 0 ? parts[j] : name + "/" + parts[j];
    const std::vector<Node*> all = scene.FindAllVisible(name);
    if (all.empty()) continue;
    if (j + 1 == parts.size()) return all.back();
    if (Node* below = Walk(all.back()->Children(), parts, j + 1)) return below;
  }
  return nullptr;
}

}  // namespace

Node* Scene::FindPath(const std::string& path) const {
  if (path.rfind("**/", 0) == 0) return FindBelowTopmost(*this, Split(path.substr(3)));
  std::vector<Node*> roots;
  for (auto& r : roots_) roots.push_back(r.get());
  return Walk(roots, Split(path), 0);
}

}  // namespace cardorin
