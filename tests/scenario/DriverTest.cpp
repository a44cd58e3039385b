// The automation driver itself: its answers, errors and paths, on a bare scene.
#include <gtest/gtest.h>

#include "DriverProcess.h"

using cardorin::scenario::DriverProcess;

TEST(DriverTest, TreeWaitQuitAnswerOneJsonLineEach) {
  DriverProcess game({"--clock", "2026-01-01T00:00:00Z"});
  auto tree = game.Send("tree");
  std::vector<std::string> names;
  for (auto& c : tree["children"]) names.push_back(c["name"]);
  EXPECT_NE(std::find(names.begin(), names.end(), "BasePanel"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "BannerPanel"), names.end());
  EXPECT_EQ(game.Send("wait 1.5")["time"], "2026-01-01T00:00:01.500Z");
  EXPECT_EQ(game.Send("frames 3")["time"], "2026-01-01T00:00:01.550Z");
  EXPECT_EQ(game.Send("clock +3600")["time"], "2026-01-01T01:00:01.550Z");
  EXPECT_EQ(game.Send("clock 2026-06-01T12:00:00Z")["time"], "2026-06-01T12:00:00.000Z");
  EXPECT_EQ(game.Quit(), 0);
}

TEST(DriverTest, ErrorsAreJsonAndTheDriverGoesOn) {
  DriverProcess game;
  for (const char* bad : {"bogus", "wait x", "wait -1", "frames 1.5", "node BasePanel/Nowhere",
                          "tap", "screenshot shot.png", "clock yesterday"}) {
    auto j = game.Send(bad, true);
    EXPECT_TRUE(j.contains("error")) << bad;
  }
  EXPECT_EQ(game.Send("node BasePanel")["name"], "BasePanel");
  EXPECT_TRUE(game.Send("log")["lines"].is_array());
}

TEST(DriverTest, WrongOptionsAreRefusedWithUsage) {
  DriverProcess game({"--screen", "wide"});
  EXPECT_NE(game.Quit(), 0);
}

TEST(DriverTest, SandboxSettingsAreCheckedAndAStartValueThatIsWrongIsLogged) {
  DriverProcess game({"--sandbox", "purchase=maybe", "--sandbox", "store=unavailable"});
  EXPECT_EQ(game.Send("sandbox purchase=decline")["ok"], true);
  for (const char* bad : {"sandbox purchase", "sandbox nosuch=1", "sandbox ads=sometimes"})
    EXPECT_TRUE(game.Send(bad, true).contains("error")) << bad;
  bool logged = false;
  const auto log = game.Send("log");
  for (auto& line : log["lines"])
    logged = logged || line.get<std::string>().find("purchase=maybe") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(DriverTest, ATapReportsTheButtonEvenWhenItClosesItsOwnDialog) {
  DriverProcess game;
  game.Send("tap BasePanel/Bet");  // takes the stake back, so the deal asks for a chip
  game.Send("wait 1");
  game.Send("tap BasePanel/DealBoard");
  game.Send("wait 1");
  EXPECT_EQ(game.Send("tap BasePanel/Alert/Popup/OK")["hit"], "BasePanel/Alert/Popup/OK");
  game.Send("wait 1");
  EXPECT_TRUE(game.Send("find Alert")["paths"].empty());
}
