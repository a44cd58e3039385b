// The driver's reading of lines on any bytes: every line gets a command and arguments, every
// count and number either comes within its limits or is refused with a DriverError, node paths
// (plain, indexed and starred) find a node or none, and the answer echoing the line is valid JSON.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "DriverLine.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"

namespace {

using namespace cardorin;

// A small table: names with spaces, a '/' and repeats, as the game's have.
Scene& Table() {
  static Scene* scene = [] {
    auto* s = new Scene();
    Scene::SetCurrent(s);
    Node* base = s->CreateContainer("BasePanel", {640, 1136});
    for (const char* name : {"Cash", "Player", "Player", "A/B", "Stand Button"}) {
      Node* n = Node::Create(name);
      n->SetParent(base);
      Node::Create("Cash")->SetParent(n);
    }
    return s;
  }();
  return *scene;
}

template <typename Read>
void Refused(Read read) {
  try {
    read();
  } catch (const DriverError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scene& scene = Table();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string raw; std::getline(in, raw);) {
    const DriverLine line = ParseDriverLine(raw);
    if (line.skip) continue;
    if (line.command.empty() || line.command.find(' ') != std::string::npos) std::abort();
    const std::string& args = line.args;
    Refused([&] {
      const int64_t n = WaitFrames(args);
      if (n < 0 || n > kMaxDriverFrames) std::abort();
    });
    Refused([&] {
      const int64_t n = FrameCount(args);
      if (n < 0 || n > kMaxDriverFrames) std::abort();
    });
    Refused([&] {
      const DragArgs drag = ParseDrag(args);
      if (!(std::fabs(drag.dx) <= kMaxDragUnits) || !(std::fabs(drag.dy) <= kMaxDragUnits))
        std::abort();
    });
    Refused([&] {
      if (!std::isfinite(DriverNumber(args.empty() ? args : args.substr(1), "S"))) std::abort();
    });
    scene.FindPath(args);
    scene.FindPath("**/" + args);
    scene.FindPath("BasePanel/" + args);
    const std::string answer = AnswerText(nlohmann::json{{"error", "no node at " + args}});
    if (!nlohmann::json::accept(answer) || answer.find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
