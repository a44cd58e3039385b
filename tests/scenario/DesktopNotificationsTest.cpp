// Notifications delivered while the game runs in the window show on the desktop: a private
// session bus with a real notification service (dunst on a private X server) records what it
// was handed. Without a service the delivery stays a log line; headless runs only log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "DriverProcess.h"
#include "XvfbDisplay.h"

using cardorin::scenario::DriverProcess;
using cardorin::scenario::MakeTempDir;
using cardorin::scenario::RemoveTree;
using cardorin::testing::XvfbDisplay;
using nlohmann::json;

namespace {

const std::string kBonusTitle = "Come & Collect \U0001F381$50 BONUS COINS!";

// A program the test starts and ends itself.
class Child {
 public:
  explicit Child(std::vector<std::string> argv) {
    pid_ = ::fork();
    if (pid_ == 0) {
      std::vector<char*> args;
      for (std::string& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      std::freopen("/dev/null", "w", stderr);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
  }
  ~Child() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status;
    ::waitpid(pid_, &status, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

 private:
  pid_t pid_ = -1;
};

// Standard output of a shell command, and whether it exited with 0.
std::pair<bool, std::string> Shell(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return {false, out};
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int status = ::pclose(p);
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, out};
}

bool WaitFor(const std::function<bool()>& ready) {
  for (int i = 0; i < 200; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The real clock `seconds` from now, as the driver's --clock takes it.
std::string RealTimeIn(int seconds) {
  const std::time_t t =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + seconds;
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
  return text;
}

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  DesktopNotificationsTest() : dir(MakeTempDir()) {}
  ~DesktopNotificationsTest() override {
    service.reset();
    bus.reset();
    RemoveTree(dir);
  }

  // A session bus of the test's own (nothing is started on demand) and the notification
  // service on it, drawing on the X server.
  void StartBusAndService() {
    const std::string socket = dir + "/bus";
    std::ofstream(dir + "/bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << socket
        << "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
           "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n";
    bus = std::make_unique<Child>(std::vector<std::string>{
        "dbus-daemon", "--config-file=" + dir + "/bus.conf", "--nofork", "--nopidfile"});
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(socket); })) << "no dbus-daemon";
    UseBus("unix:path=" + socket);
    std::ofstream(dir + "/dunstrc") << "[global]\n    history_length = 20\n";
    service =
        std::make_unique<Child>(std::vector<std::string>{"dunst", "-config", dir + "/dunstrc"});
    ASSERT_TRUE(WaitFor([] { return Shell("timeout 5 dunstctl is-paused 2>/dev/null").first; }))
        << "dunst did not come up (scripts/setup.sh installs it)";
  }
  static void UseBus(const std::string& address) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  }
  // What the notification service was handed, oldest first.
  static std::vector<json> Shown() {
    Shell("timeout 5 dunstctl close-all");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto [ok, out] = Shell("timeout 5 dunstctl history");
    std::vector<json> shown;
    if (!ok) return shown;
    const json history = json::parse(out);
    for (const json& n : history["data"][0]) {
      json entry;
      for (const char* key : {"summary", "body", "appname", "icon_path"})
        entry[key] = n[key]["data"];
      shown.insert(shown.begin(), entry);
    }
    return shown;
  }

  // A first run in the past, so that the bonus deadline it sets (30 minutes after its start)
  // comes a few seconds after now; the window run then delivers the bonus notice.
  void PrepareBonusDueSoon() {
    DriverProcess first({"--clock", RealTimeIn(-1800 + 4), "--tz", "UTC", "--data-dir",
                         dir + "/data", "--cache-dir", dir + "/cache"});
    EXPECT_EQ(first.Quit(), 0);
  }
  // The game in the window for `seconds`; its log.
  std::string RunWindow(int seconds) {
    std::ofstream(dir + "/script.txt") << "wait " << seconds << "\nquit\n";
    const auto [ok, out] =
        Shell("timeout 120 " CARDORIN_BINARY " --script " + dir + "/script.txt --data-dir " + dir +
              "/data --cache-dir " + dir +
              "/cache --screen 540x960 --window-scale 0.5 --tz UTC 2>" + dir + "/stderr.txt");
    EXPECT_TRUE(ok) << out;
    std::ifstream err(dir + "/stderr.txt");
    return {std::istreambuf_iterator<char>(err), {}};
  }

  std::string dir;
  std::unique_ptr<Child> bus, service;
};

TEST_F(DesktopNotificationsTest, ANotificationDeliveredInTheWindowShowsOnTheDesktopWithTheIcon) {
  XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start (scripts/setup.sh installs it)";
  xvfb.Use();
  StartBusAndService();

  // Headless runs only log their deliveries, with the service right there.
  {
    DriverProcess headless({"--clock", "2026-03-10T13:00:00Z"});
    headless.Send("clock +86400");
    headless.Send("frames 1");
    bool logged = false;
    const json log = headless.Send("log");
    for (const json& line : log["lines"])
      logged =
          logged || line.get<std::string>().find("Notification 24 delivered") != std::string::npos;
    EXPECT_TRUE(logged);
  }
  EXPECT_TRUE(Shown().empty());

  PrepareBonusDueSoon();
  const std::string log = RunWindow(8);
  EXPECT_NE(log.find("Notification 1 delivered"), std::string::npos) << log;
  EXPECT_EQ(log.find("no desktop notification service"), std::string::npos) << log;
  const std::vector<json> shown = Shown();
  ASSERT_EQ(shown.size(), 1u) << log;
  EXPECT_EQ(shown[0]["summary"], kBonusTitle);
  EXPECT_EQ(shown[0]["body"], "\U0001F3B0Tap to Collect!");
  EXPECT_EQ(shown[0]["appname"], "Cardorin Blackjack");
  const std::string icon = shown[0]["icon_path"];
  EXPECT_EQ(std::filesystem::path(icon).filename(), "icon_1.png");
  EXPECT_TRUE(std::filesystem::path(icon).is_absolute()) << icon;
  EXPECT_TRUE(std::filesystem::is_regular_file(icon)) << icon;
}

TEST_F(DesktopNotificationsTest, WithoutANotificationServiceTheDeliveryStaysALogLine) {
  XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start (scripts/setup.sh installs it)";
  xvfb.Use();
  UseBus("unix:path=" + dir + "/no-bus-here");
  PrepareBonusDueSoon();
  const std::string log = RunWindow(6);
  EXPECT_NE(log.find("INFO: Notification 1 delivered: " + kBonusTitle), std::string::npos) << log;
  EXPECT_NE(log.find("WARNING: Notifications: no desktop notification service answered"),
            std::string::npos)
      << log;
}

}  // namespace
