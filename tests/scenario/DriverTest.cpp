// The automation driver itself: its answers, errors and paths, on a bare scene.
#include <gtest/gtest.h>

#include "DriverProcess.h"

using cardorin::scenario::DriverProcess;

// The steps share one process, so each expected time builds on the answer before it.
TEST(DriverTest, TreeWaitQuitAnswerOneJsonLineEach) {
  DriverProcess game({"--clock", "2026-01-01T00:00:00Z"});
  auto tree = game.Send("tree");
  std::vector<std::string> names;
  for (auto& c : tree["children"]) names.push_back(c["name"]);
  EXPECT_NE(std::find(names.begin(), names.end(), "BasePanel"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "BannerPanel"), names.end());
  EXPECT_EQ(game.Send("wait 1.5")["time"], "2026-01-01T00:00:01.500Z");
  // Three frames add 50 ms, so a frame is 1/60 s and the 1.5 s wait before it was 90 frames.
  EXPECT_EQ(game.Send("frames 3")["time"], "2026-01-01T00:00:01.550Z");
  // A relative clock step keeps the .550 fraction, while an absolute time replaces the fraction
  // too.
  EXPECT_EQ(game.Send("clock +3600")["time"], "2026-01-01T01:00:01.550Z");
  EXPECT_EQ(game.Send("clock 2026-06-01T12:00:00Z")["time"], "2026-06-01T12:00:00.000Z");
  EXPECT_EQ(game.Quit(), 0);
}

TEST(DriverTest, ErrorsAreJsonAndTheDriverGoesOn) {
  DriverProcess game;
  for (const char* bad : {"bogus", "wait x", "wait -1", "frames 1.5", "node BasePanel/Nowhere",
                          "tap", "screenshot shot.png", "clock yesterday"}) {
    // With allowError set, Send hands back the error answer instead of failing the test.
    auto j = game.Send(bad, true);
    EXPECT_TRUE(j.contains("error")) << bad;
  }
  // The same process must still answer properly after all the bad commands.
  EXPECT_EQ(game.Send("node BasePanel")["name"], "BasePanel");
  EXPECT_TRUE(game.Send("log")["lines"].is_array());
}

TEST(DriverTest, WrongOptionsAreRefusedWithUsage) {
  DriverProcess game({"--screen", "wide"});
  EXPECT_NE(game.Quit(), 0);
}

TEST(DriverTest, SandboxSettingsAreCheckedAndAStartValueThatIsWrongIsLogged) {
  // A wrong sandbox value at the start leaves only a log line and the game runs on, whereas a
  // wrong one sent as a command gets an error answer.
  DriverProcess game({"--sandbox", "purchase=maybe", "--sandbox", "store=unavailable"});
  EXPECT_EQ(game.Send("sandbox purchase=decline")["ok"], true);
  for (const char* bad : {"sandbox purchase", "sandbox nosuch=1", "sandbox ads=sometimes"})
    EXPECT_TRUE(game.Send(bad, true).contains("error")) << bad;
  bool logged = false;
  // The answer needs a name of its own: looping directly over a member of the temporary that Send
  // returns would leave the loop with a dangling reference.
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
  // The tap's answer must still name the button by its full path, though the tap takes away the
  // dialog that holds it.
  EXPECT_EQ(game.Send("tap BasePanel/Alert/Popup/OK")["hit"], "BasePanel/Alert/Popup/OK");
  game.Send("wait 1");
  EXPECT_TRUE(game.Send("find Alert")["paths"].empty());
}

bool Logged(DriverProcess& game, const std::string& part) {
  const auto log = game.Send("log");
  for (auto& line : log["lines"])
    if (line.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

TEST(DriverTest, AStarPathIsTheTopmostNodeOfThatNameWithTheRestBelowIt) {
  DriverProcess game;
  // Eights split: two seats, the later drawn on top.
  game.Send("shoe 102 107 208 308 109 110");
  // The dealer gets 2 and 7 and the player the two eights; after the split the 9 goes to the first
  // hand and the 10 to the second.
  game.Send("tap BasePanel/DealBoard");
  game.Send("wait 3");
  game.Send("tap BasePanel/ButtonBoard/Split Button");
  game.Send("wait 2");
  EXPECT_EQ(game.Send("node **/Player")["path"], "BasePanel/Player[1]");
  EXPECT_EQ(game.Send("node **/Player/Bet/Bet Label")["path"], "BasePanel/Player[1]/Bet/Bet Label");
  EXPECT_EQ(game.Send("node **/Player/Card[1]")["path"], "BasePanel/Player[1]/Card[1]");
  // Only the topmost is looked in: the cash bar's label, also named Cash, draws above the bar.
  for (const char* none :
       {"node **/Player/Nothing", "node **/Nothing/Bet", "node **/", "node **/Cash/Cash"})
    EXPECT_TRUE(game.Send(none, true).contains("error")) << none;

  // A dialog's button by the names a tester reads on it.
  game.Send("tap BasePanel/ButtonBoard/Stand Button");
  // One stand for each of the two hands, 17 and 18; the long wait then lets the round finish
  // before the next shoe is set.
  game.Send("tap BasePanel/ButtonBoard/Stand Button");
  game.Send("wait 8");
  game.Send("shoe 101 110 205 306");     // an ace up: the insurance question
  game.Send("tap BasePanel/DealBoard");  // the remembered stake again
  // The first tap only puts the stake back on the table, this one deals.
  game.Send("tap BasePanel/DealBoard");
  game.Send("wait 3");
  EXPECT_EQ(game.Send("node **/CANCEL/NO")["path"], "BasePanel/Confirm/Popup/CANCEL/NO");
  EXPECT_EQ(game.Send("tap **/CANCEL")["hit"], "BasePanel/Confirm/Popup/CANCEL");
}

TEST(DriverTest, AnyLineGetsAnAnswerAndNumbersOutOfRangeAClearError) {
  DriverProcess game({"--clock", "2026-01-01T00:00:00Z"});
  // Bytes that are not UTF-8 are echoed as U+FFFD.
  const auto odd = game.Send("tap \xff\xfe", true);
  EXPECT_EQ(odd["error"], "no node at \xEF\xBF\xBD\xEF\xBF\xBD");
  // The explicit length of 15 keeps the zero byte and what follows it; a plain C string would end
  // at "node Base".
  EXPECT_TRUE(game.Send(std::string("node Base\0Panel", 15) + "\x80", true).contains("error"));
  // The limit is 366 days x 86400 s x 60 frames = 1897344000. 153722867280912930 s would be
  // 9223372036854775800 frames, 7 below the largest signed 64-bit value, so a check for integer
  // overflow alone would not catch it. 1e400 is beyond a double and so is refused as no number at
  // all.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"wait 1e300", "wait runs at most 1897344000 frames (366 days) at once"},
      {"wait 153722867280912930", "wait runs at most 1897344000 frames (366 days) at once"},
      {"wait 1e400", "wait's seconds must be a number, got \"1e400\""},
      {"frames 1e300", "frames runs at most 1897344000 frames (366 days) at once"},
      {"clock +1e13", "clock +S must keep the clock within the years 1 to 9999"},
      {"clock +-1e13", "clock +S must keep the clock within the years 1 to 9999"},
      {"tap BasePanel[99999999999999999999]", "no node at BasePanel[99999999999999999999]"},
      {"drag 1e300 0 BasePanel/Bet", "drag's DX must be within a million layout units"},
  };
  for (const Case& c : cases) EXPECT_EQ(game.Send(c.line, true)["error"], c.error) << c.line;
  EXPECT_EQ(game.Send("frames 0")["time"], "2026-01-01T00:00:00.000Z");  // nothing ran
  game.Send("clock 9999-12-31T23:59:59Z");
  // Two seconds from 23:59:59 would end in the year 10000. The wait is refused as a whole, so the
  // next one still starts at 23:59:59.
  EXPECT_EQ(game.Send("wait 2", true)["error"], "wait would carry the clock past the year 9999");
  EXPECT_EQ(game.Send("wait 0.5")["time"], "9999-12-31T23:59:59.500Z");
  EXPECT_EQ(game.Quit(), 0);
}

TEST(DriverTest, NumbersThatAreNotFiniteAreRefusedAndUnknownZonesAndLanguagesSaySo) {
  // 1e50 is finite as a double but above the range of a float, and one bad number among the four
  // of --safe-area is enough to refuse it.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--dpi", "nan"},
                                       {"--dpi", "inf"},
                                       {"--dpi", "1e50"},
                                       {"--safe-area", "nan,0,100,100"},
                                       {"--window-scale", "inf"}}) {
    DriverProcess game(bad);
    EXPECT_EQ(game.Quit(), 64) << bad[0] << " " << bad[1];
  }
  // Unlike the numbers above, an unknown zone or language does not stop the start, it only logs a
  // warning.
  DriverProcess unknown({"--tz", "Nowhere/City", "--lang", "qq_ZZ"});
  EXPECT_TRUE(Logged(unknown, "WARNING: --tz Nowhere/City is not a time zone this system knows"));
  EXPECT_TRUE(Logged(unknown, "WARNING: --lang qq_ZZ is not a language this system knows"));
  DriverProcess known({"--tz", "Europe/Berlin", "--lang", "pt_BR"});
  // Both warnings begin with this text, so one search rules out either; the system running the
  // test has to know this zone and language.
  EXPECT_FALSE(Logged(known, "WARNING: --"));
}
