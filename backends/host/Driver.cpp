/*
 * Turns each text command into planned presses and frames, and a function that gives the JSON
 * answer. Plan parses the line and calls Answer, which either carries the command out at once and
 * returns its text, or fills in the job's steps and leaves an answer to be read after them. Run
 * plays those steps on the host and then asks for the answer; Loop does so line by line. Nodes are
 * looked up and immediate commands act during planning, so a job's steps should be finished before
 * the next line is planned.
 */
#include "Driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "DriverLine.h"
#include "Host.h"
#include "NodeJson.h"
#include "SandboxSettings.h"
#include "SteppedClock.h"
#include "cardorin/Audio.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/Log.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"
#include "cardorin/UrlOpener.h"

namespace cardorin {
namespace {

using nlohmann::json;
// Must be exactly Host::kFrameSeconds: Host::RunFrame compares for equality to count whole frames
// on the stepped clock.
constexpr float kFrame = Host::kFrameSeconds;
// The last moment a date-time holds: 9999-12-31T23:59:59.9999999.
constexpr int64_t kLastTick = 3'155'378'975'999'999'999;

}  // namespace

DriverJob Driver::Plan(const std::string& rawLine) {
  DriverJob job;
  const DriverLine line = ParseDriverLine(rawLine);
  if (line.skip) return job;
  std::string answer;
  try {
    answer = Answer(line.command, line.args, job);
  } catch (const std::exception& e) {
    // Drops whatever was planned before the throw, so a refused command runs no frames.
    job.steps.clear();
    answer = AnswerText(json{{"error", e.what()}});
  }
  // Only commands that run frames have set an answer of their own; for the rest the text is
  // already known and is just handed back.
  if (!job.answer) job.answer = [answer] { return answer; };
  // The answer may be looked at beside the files: whatever was saved is in them first.
  job.answer = [this, answer = std::move(job.answer)] {
    std::string text = answer();
    host_.FlushWrites(false);
    return text;
  };
  return job;
}

// The answer of a command that runs no frames, or empty after setting the job's steps and
// the answer that follows them.
std::string Driver::Answer(const std::string& cmd, const std::string& args, DriverJob& job) {
  // Good for this call only, and not after restart, which replaces the scene.
  Scene* scene = host_.scene();
  // The answer runs after Plan has returned, beyond the reach of its catch, so errors are turned
  // into JSON here as well. The empty string returned is not used, since job.answer is now set.
  auto afterFrames = [&](std::function<json()> answer) {
    job.answer = [answer] {
      try {
        return AnswerText(answer());
      } catch (const std::exception& e) {
        return AnswerText(json{{"error", e.what()}});
      }
    };
    return std::string();
  };
  auto timeAnswer = [this] { return json{{"time", ToIsoUtc(host_.clock().UtcNow())}}; };
  // Refuses frames that would carry the simulated clock past the last date it can show.
  auto withinClock = [&](int64_t count) {
    // Checked while the step is being built, so a refusal comes before the first frame. With a
    // real clock there is no stepped clock to ask, and the count passes unchanged.
    if (host_.steppedClock() &&
        host_.clock().UtcNow().ticks > kLastTick - SteppedClock::FrameTicks(count))
      throw DriverError(cmd + " would carry the clock past the year 9999");
    return count;
  };
  auto findNode = [&](const std::string& path) {
    if (path.empty()) throw DriverError(cmd + " needs a node path");
    Node* n = scene->FindPath(path);
    if (!n) throw DriverError("no node at " + path);
    return n;
  };
  auto hitAnswer = [this] {
    // Read after the steps have run, through the host's current scene, so it tells what these
    // presses hit. No hit gives null.
    const std::string& hit = host_.scene()->LastPressPath();
    return json{{"hit", hit.empty() ? json(nullptr) : json(hit)}};
  };
  // A press at the node's centre, held still for a tap or moved over a few frames for a drag.
  auto press = [&](Node* n, float dx, float dy) {
    // The position is taken once, at planning; a node that moves during the drag does not bend the
    // finger's path. A drag takes eight frames: one for Down, six for Move, one for Up. With dx =
    // 60 the moves land at 10, 20 and so on to 60, and Up comes at that last point.
    const Vec2 from = n->WorldPosition();
    if (dx == 0 && dy == 0) {
      job.steps.push_back({{{PointerPhase::Down, from}, {PointerPhase::Up, from}}, 1});
      return;
    }
    job.steps.push_back({{{PointerPhase::Down, from}}, 1});
    constexpr int kSteps = 6;  // a finger moves over a few frames
    for (int i = 1; i <= kSteps; ++i)
      job.steps.push_back(
          {{{PointerPhase::Move, {from.x + dx * i / kSteps, from.y + dy * i / kSteps}}}, 1});
    job.steps.push_back({{{PointerPhase::Up, {from.x + dx, from.y + dy}}}, 1});
  };
  auto nodeJson = [this](const Node* n, bool children) {
    return NodeToJson(n, children, [this](Vec2 world) { return host_.ScreenPoint(world); });
  };

  json answer;
  if (cmd == "quit") {
    job.quit = true;
    answer = {{"ok", true}};
  } else if (cmd == "wait") {
    const int64_t frames = withinClock(WaitFrames(args));
    // Carries both measures: wait 1.2 plans 72 frames and 1.2 seconds, for a host that runs on
    // real time. The frames command leaves the seconds at -1.
    job.steps.push_back({{}, frames, static_cast<double>(frames) / 60});
    return afterFrames(timeAnswer);
  } else if (cmd == "frames") {
    job.steps.push_back({{}, withinClock(FrameCount(args))});
    return afterFrames(timeAnswer);
  } else if (cmd == "tap") {
    press(findNode(args), 0, 0);
    return afterFrames(hitAnswer);
  } else if (cmd == "drag") {
    const DragArgs drag = ParseDrag(args);
    press(findNode(drag.path), drag.dx, drag.dy);
    return afterFrames(hitAnswer);
  } else if (cmd == "node") {
    answer = nodeJson(findNode(args), false);
  } else if (cmd == "tree") {
    if (args.empty()) {
      // The scene itself is not a node, so a root with an empty path is made up to hold the
      // containers.
      json children = json::array();
      for (Node* c : scene->Containers()) children.push_back(nodeJson(c, true));
      answer = {{"path", ""}, {"name", "scene"}, {"children", children}};
    } else {
      answer = nodeJson(findNode(args), true);
    }
  } else if (cmd == "find") {
    if (args.empty()) throw DriverError("find needs a name");
    json paths = json::array();
    for (Node* n : scene->FindAllVisible(args)) paths.push_back(n->Path());
    answer = {{"paths", paths}};
  } else if (cmd == "pref") {
    if (args.empty()) throw DriverError("pref needs a key");
    auto v = GetPlatform().prefs().Raw(args);
    // Null marks a key with no value, which keeps it apart from one that holds an empty string.
    answer = {{"key", args}, {"value", v ? json(*v) : json(nullptr)}};
  } else if (cmd == "clock") {
    SteppedClock* sim = host_.steppedClock();
    if (!sim) throw DriverError("the clock is real in this mode");
    if (!args.empty() && args[0] == '+') {
      const double seconds = DriverNumber(args.substr(1), "clock's seconds");
      // The sum is made as a double and checked before the clock moves, so a huge number is
      // refused instead of overflowing the tick count. A negative number is still a number to
      // DriverNumber, hence the lower bound.
      const double to = static_cast<double>(sim->UtcNow().ticks) + seconds * kTicksPerSecond;
      if (to < 0 || to > static_cast<double>(kLastTick))
        throw DriverError("clock +S must keep the clock within the years 1 to 9999");
      sim->AdvanceSeconds(seconds);
    } else {
      auto t = ParseIso(args);
      if (!t) throw DriverError("clock takes +S or an ISO 8601 UTC time");
      sim->Set(*t);
    }
    answer = timeAnswer();
  } else if (cmd == "pause" || cmd == "resume") {
    host_.Pause(cmd == "pause");
    answer = {{"ok", true}};
  } else if (cmd == "restart") {
    host_.Restart();
    answer = {{"ok", true}};
  } else if (cmd == "opened") {
    answer = {{"urls", host_.urls().Opened()}};
  } else if (cmd == "log") {
    answer = {{"lines", host_.log().Lines()}};
  } else if (cmd == "sounds") {
    json list = json::array();
    for (const PlayedSound& s : host_.audio().Played())
      list.push_back({{"time", s.time}, {"clip", s.clip}, {"how", s.how}});
    answer = {{"sounds", list}};
  } else if (cmd == "sandbox") {
    // Only the first '=' splits, so a value may hold more of them: A=b=c sets A to b=c.
    const size_t eq = args.find('=');
    if (eq == std::string::npos) throw DriverError("sandbox takes KEY=VALUE");
    // Set gives the reason for a refusal, or an empty string when the value was taken.
    const std::string refused = host_.sandbox().Set(args.substr(0, eq), args.substr(eq + 1));
    if (!refused.empty()) throw DriverError(refused);
    answer = {{"ok", true}};
  } else if (cmd == "screenshot") {
    if (args.empty()) throw DriverError("screenshot needs a file");
    const std::string err = host_.Screenshot(args);
    if (!err.empty()) throw DriverError(err);
    answer = {{"ok", true}};
  } else if (auto it = DriverCommands().find(cmd); it != DriverCommands().end()) {
    // Commands registered at run time are looked up last, so a built-in name wins over one of
    // theirs. Their text is parsed and printed again, which puts it on one line; text that is not
    // JSON throws and is answered as an error.
    answer = json::parse(it->second(args));
  } else {
    throw DriverError("unknown command " + cmd);
  }
  return AnswerText(answer);
}

std::string Driver::Run(const std::string& line, bool& quit) {
  DriverJob job = Plan(line);
  for (const DriverStep& step : job.steps) {
    // Queued before the step's frames, so the first of those frames can deal with them.
    for (const PointerEvent& e : step.presses) host_.QueuePress(e);
    for (int64_t i = 0; i < step.frames; ++i) host_.RunFrame(kFrame);
  }
  quit = job.quit;
  return job.answer ? job.answer() : std::string();
}

int Driver::Loop(std::istream& in, std::ostream& out) {
  std::string line;
  bool quit = false;
  while (!quit && std::getline(in, line)) {
    // The answer to quit is still written, because the loop tests the flag only after this pass.
    const std::string answer = Run(line, quit);
    // A blank or comment line prints nothing, so a reader can count one output line per command.
    if (answer.empty()) continue;
    // Flushed each time: a program at the other end of a pipe may wait for this answer before it
    // sends its next line.
    out << answer << '\n' << std::flush;
  }
  return 0;
}

}  // namespace cardorin
