/*
 * Plays one game in a separate driver process, sending text commands and reading JSON answers. The
 * constructor lays out the data folder first and starts the process last, and a relaunch reuses
 * the same folder and options. Waits alternate between a look at the state and a short step of
 * simulated time, so they depend on the game's clock and not on the real one. The cash file
 * helpers go round the process and work on the bytes on disk.
 */
#include "TableSession.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>

#include "MemoryLog.h"
#include "SecurePrefStore.h"

namespace cardorin::scenario {
namespace {

constexpr const char* kStartClock = "2026-01-01T00:00:00Z";
constexpr double kStep = 0.25;  // seconds of simulated time between two looks at the state

// Seconds since the epoch of "yyyy-MM-ddTHH:mm:ss[.fff]Z".
double IsoSeconds(const std::string& iso) {
  std::tm tm{};
  // The format stops at the seconds, so a fraction is left for the step below; timegm reads the
  // fields as UTC whatever time zone the tests run in.
  if (!strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%S", &tm)) return 0;
  double s = static_cast<double>(timegm(&tm));
  // For "00:00:01.250Z" the substring is ".250", which becomes "0.250" and adds 0.25 to the whole
  // seconds.
  if (const size_t dot = iso.find('.'); dot != std::string::npos)
    s += std::stod("0" + iso.substr(dot, iso.find('Z') - dot));
  return s;
}

}  // namespace

TableSession::TableSession(const Prefs& prefs, std::vector<std::string> options,
                           std::vector<std::string> env) {
  tmp_ = MakeTempDir();
  dataDir_ = tmp_ + "/data";
  // The store lives only in this block, so it is closed before the game process opens the same
  // folder.
  if (!prefs.empty()) {
    MemoryLog log(false);
    SecurePrefStore store(dataDir_, log);
    EXPECT_TRUE(store.IsAvailable());
    for (const auto& [key, value] : prefs) store.SetString(key, value);
  }
  bool hasClock = false;
  // A clock given by the caller wins; the fixed start is added only when no element is exactly
  // "--clock".
  for (const std::string& o : options) hasClock = hasClock || o == "--clock";
  if (!hasClock) options.insert(options.end(), {"--clock", kStartClock});
  options.insert(options.end(), {"--data-dir", dataDir_, "--cache-dir", tmp_ + "/cache"});
  // Kept with the folders already added, so Launch finds the same data again. The environment is
  // not kept: each launch passes its own.
  options_ = options;
  game_ = std::make_unique<DriverProcess>(options, std::move(env));
}

void TableSession::Launch(std::vector<std::string> env) {
  // The new process is started before the assignment releases the old one, so without this kill
  // both would run on one data folder for a moment.
  game_->Kill();
  game_ = std::make_unique<DriverProcess>(options_, std::move(env));
}

TableSession::~TableSession() {
  // The process has to go before its folder does; left to the member's own destruction, it would
  // outlive RemoveTree.
  game_.reset();
  RemoveTree(tmp_);
}

std::string TableSession::Text(const std::string& path) {
  const json n = Node(path);
  // A node without text gives an empty string, the same as a node whose text is empty.
  return n.contains("text") && n["text"].is_object() ? n["text"]["text"].get<std::string>() : "";
}

std::optional<std::string> TableSession::Pref(const std::string& key) {
  const json v = Send("pref " + key)["value"];
  if (v.is_null()) return std::nullopt;
  return v.get<std::string>();
}

int64_t TableSession::PrefNumber(const std::string& key) {
  const auto v = Pref(key);
  return v ? std::stoll(*v) : 0;
}

int64_t TableSession::CashFile() const {
  std::ifstream in(dataDir_ + "/playerinfo.dat", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Nine bytes are the least that can hold the value: eight for the balance and one for the end
  // byte.
  if (bytes.size() < 9) {
    ADD_FAILURE() << "no cash file in " << dataDir_;
    return -1;
  }
  // The balance is the little-endian int64 just before the message-end byte.
  uint64_t v = 0;
  // Lowest byte first: E8 03 followed by six zeros gives 0xE8 + (0x03 << 8) = 1000.
  for (int i = 0; i < 8; ++i)
    v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[bytes.size() - 9 + i])) << (8 * i);
  return static_cast<int64_t>(v);
}

void TableSession::SetCashFile(int64_t balance) {
  // Opening for both reading and writing keeps the existing content, so only the eight balance
  // bytes change. A missing file is not created; tellg then gives -1 and the size check fails.
  std::fstream file(dataDir_ + "/playerinfo.dat", std::ios::binary | std::ios::in | std::ios::out);
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  ASSERT_GE(size, 9) << "no cash file in " << dataDir_;
  file.seekp(size - 9);
  for (int i = 0; i < 8; ++i)
    file.put(static_cast<char>(static_cast<uint64_t>(balance) >> (8 * i)));
  ASSERT_TRUE(file.good());
}

double TableSession::Now() {
  // Running zero frames is a way to ask for the time. The result counts from kStartClock even if
  // the options set another clock.
  return IsoSeconds(Send("frames 0")["time"].get<std::string>()) - IsoSeconds(kStartClock);
}

void TableSession::Tap(const std::string& path) {
  const json hit = Send("tap " + path)["hit"];
  EXPECT_EQ(hit, path) << "the tap on " << path << " landed elsewhere";
}

void TableSession::TapChip(int index) {
  Tap("BasePanel/ChipBoard/ChipBoard Panel/Chip#" + std::to_string(index));
}

void TableSession::Rig(const std::vector<int>& codes) {
  std::string command = "shoe";
  for (int c : codes) command += " " + std::to_string(c);
  EXPECT_EQ(Send(command)["ok"], true);
}

void TableSession::Deal() {
  Tap(kDealButton);
  // Still READY means that the first tap only put the stake back, so a second one deals. There is
  // no third try: the check below fails instead.
  if (State()["stage"] == "READY") Tap(kDealButton);
  EXPECT_NE(State()["stage"], "READY");
}

void TableSession::Stake(const std::vector<int>& chips) {
  if (State()["bet"].get<int64_t>() > 0) Tap(kBetSpot);
  for (int chip : chips) TapChip(chip);
}

bool TableSession::WaitFor(const std::function<bool(const json&)>& done, double seconds) {
  // The state is looked at before any waiting, so a condition that already holds costs no
  // simulated time. With 30 seconds and steps of 0.25 there are 121 looks, at 0, 0.25 and so on up
  // to 30.
  for (double waited = 0; waited <= seconds; waited += kStep) {
    if (done(State())) return true;
    Send("wait " + std::to_string(kStep));
  }
  return false;
}

bool TableSession::WaitForPlayer() {
  return WaitFor([](const json& s) {
    const std::string stage = s["stage"];
    if (s["isDealing"] || (stage != "PLAYER_DEAL" && stage != "AFTER_DEAL")) return false;
    const auto& hands = s["hands"];
    const int current = s["current_hand"];
    // The index is checked first, since the current hand may lie past the end of the list; a
    // result other than "NONE" means that the hand is already decided.
    return current < static_cast<int>(hands.size()) && hands[current]["result"] == "NONE";
  });
}

bool TableSession::WaitForReady() {
  return WaitFor([](const json& s) { return s["stage"] == "READY"; });
}

bool TableSession::WaitForDialog(const std::string& kind) {
  for (double waited = 0; waited <= 30; waited += kStep) {
    if (DialogCount(kind) > 0) return true;
    Send("wait " + std::to_string(kStep));
  }
  return false;
}

std::string TableSession::DialogTitle(const std::string& kind) {
  return Text(DialogPath(kind) + "/Title");
}

std::string TableSession::DialogBody(const std::string& kind) {
  return Text(DialogPath(kind) + "/Body");
}

int TableSession::DialogCount(const std::string& kind) {
  int count = 0;
  const json tree = Send("tree BasePanel");
  // Only direct children of the panel count, and the name must match in full.
  for (const auto& child : tree["children"])
    if (child["name"] == kind) ++count;
  return count;
}

// A dialog is gone by the end of the frame of its tap, so the driver cannot name what took it;
// what the answer does next shows that it was taken.
void TableSession::Answer(bool accept) {
  Send("tap " + DialogPath("Confirm") + (accept ? "/OK" : "/CANCEL"));
}

void TableSession::CloseAlert() {
  // Comparing counts works with stacked alerts too: going from two to one is enough.
  const int before = DialogCount("Alert");
  Send("tap " + DialogPath("Alert") + "/OK");
  EXPECT_LT(DialogCount("Alert"), before) << "the alert stayed";
}

std::vector<std::pair<double, std::string>> TableSession::SoundsSince(double from) {
  std::vector<std::pair<double, std::string>> out;
  const json sounds = Send("sounds");
  for (const auto& s : sounds["sounds"])
    if (s["time"].get<double>() >= from - 1e-6) out.emplace_back(s["time"], s["clip"]);
  return out;
}

}  // namespace cardorin::scenario
