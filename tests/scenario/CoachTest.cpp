// The strategy coach at the table: hints off leave the table as it was; hints on pulse the
// button of the right play until a button is tapped, and the next best play when coins are
// short; the driver's hint and the book of decisions; the options screen's switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScreenDriver.h"
#include "TableSession.h"

namespace cardorin::scenario {
namespace {

const Prefs kHintsOn = {{"isHints", "True"}};
const char* const kButtons[] = {kStand, kHit, kDouble, kSplit};

struct Round {
  const char* what;
  std::vector<int> shoe;  // dealer up, hole, the player's two cards
  bool aceUp;             // the insurance question comes first
};
const Round kHard16Against10{"hard 16 against a 10", {110, 207, 310, 206}, false};
const Round kElevenAgainst6{"11 against a 6", {106, 210, 205, 306}, false};
const Round kEightsAgainstAce{"8,8 against an ace", {101, 209, 208, 308}, true};

void PlayTo(TableSession& table, const Round& round) {
  table.Rig(round.shoe);
  table.Deal();
  if (round.aceUp) {
    ASSERT_TRUE(table.WaitForDialog());
    table.Answer(false);
  }
  ASSERT_TRUE(table.WaitForPlayer());
}

double Scale(TableSession& table, const char* button) {
  return table.Node(button)["scale"][0].get<double>();
}

// The largest scale each action button shows over a little more than one pulse.
std::vector<double> LargestScales(TableSession& table) {
  std::vector<double> largest(4, 0);
  for (int sample = 0; sample < 14; ++sample) {
    table.Send("wait 0.1");
    for (int b = 0; b < 4; ++b) largest[b] = std::max(largest[b], Scale(table, kButtons[b]));
  }
  return largest;
}

// Only `button` swells, gently; the others keep their size.
void ExpectPulseOn(TableSession& table, const char* button) {
  const auto largest = LargestScales(table);
  for (int b = 0; b < 4; ++b) {
    if (kButtons[b] == button) {
      EXPECT_GT(largest[b], 1.05) << button;
      EXPECT_LT(largest[b], 1.15) << button;
    } else {
      EXPECT_EQ(largest[b], 1.0) << kButtons[b];
    }
  }
}

TEST(CoachTest, WithHintsOffTheTableStaysAsItWas) {
  TableSession table;
  EXPECT_FALSE(table.Pref("isHints"));
  EXPECT_FALSE(table.State()["isHints"].get<bool>());
  PlayTo(table, kHard16Against10);
  const json board = table.Send("tree BasePanel/ButtonBoard");
  for (int sample = 0; sample < 8; ++sample) {
    table.Send("wait 0.15");
    EXPECT_EQ(table.Send("tree BasePanel/ButtonBoard"), board) << "after " << sample;
  }
  // The driver may still ask.
  EXPECT_EQ(table.Send("hint")["action"], "hit");
}

TEST(CoachTest, WithHintsOnTheRightPlayPulsesUntilAButtonIsTapped) {
  struct Case {
    Round round;
    const char* play;
    const char* button;
  };
  for (const Case& c :
       {Case{kHard16Against10, "hit", kHit}, Case{kElevenAgainst6, "double", kDouble},
        Case{kEightsAgainstAce, "split", kSplit}}) {
    SCOPED_TRACE(c.round.what);
    TableSession table(kHintsOn);
    PlayTo(table, c.round);
    const json hint = table.Send("hint");
    EXPECT_EQ(hint["action"], c.play);
    const json& ev = hint["ev"];
    for (const char* play : {"stand", "hit", "double"}) {
      ASSERT_TRUE(ev.contains(play)) << play;
      EXPECT_LE(ev[play].get<double>(), ev[c.play].get<double>()) << play;
    }
    EXPECT_EQ(ev.contains("split"), c.button == kSplit);
    ExpectPulseOn(table, c.button);
    // Stand is never the advice here: tapping it stops the pulse in that very frame.
    table.Tap(kStand);
    EXPECT_EQ(Scale(table, c.button), 1.0);
    EXPECT_EQ(table.Send("hint")["action"], json()) << "the hand has ended";
  }
}

TEST(CoachTest, WithTooFewCoinsTheNextBestPlayPulses) {
  struct Case {
    Round round;
    const char* outOfReach;
  };
  for (const Case& c : {Case{kElevenAgainst6, kDouble}, Case{kEightsAgainstAce, kSplit}}) {
    SCOPED_TRACE(c.round.what);
    TableSession table(kHintsOn);
    table.Stake({kChip500, kChip100});  // 600 of 1000 coins: 400 left, too few to add 600
    PlayTo(table, c.round);
    EXPECT_TRUE(table.Node(c.outOfReach)["button"]["interactable"]);
    const json hint = table.Send("hint");
    EXPECT_EQ(hint["action"], "hit");
    EXPECT_TRUE(hint["ev"].size() >= 3);  // the values still show what the cards allow
    ExpectPulseOn(table, kHit);
  }
}

TEST(CoachTest, APairTheRulesNoLongerLetSplitGetsTheNextBestPlay) {
  TableSession table(kHintsOn);
  // Eights against a 6 up and a ten down; the first split deals an 8 and a 3, the later ones
  // two 8s each.
  table.Rig({106, 210, 208, 308, 408, 103, 108, 208, 308, 408});
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  struct Step {
    size_t hands;
    const char* play;  // then tapped
    const char* why;
  };
  for (const Step& step :
       {Step{1, "split", "a pair"}, Step{2, "split", "split once"},
        Step{3, "stand", "this hand was split twice"}, Step{3, "split", "the hand split off once"},
        Step{4, "stand", "split twice again"}, Step{4, "stand", "there are four hands"}}) {
    SCOPED_TRACE(step.why);
    const json s = table.State();
    ASSERT_EQ(s["hands"].size(), step.hands);
    ASSERT_EQ(s["hands"][s["current_hand"].get<int>()]["ranks"], json({8, 8}));
    const json hint = table.Send("hint");
    EXPECT_EQ(hint["action"], step.play);
    EXPECT_TRUE(hint["ev"].contains("split"));
    EXPECT_EQ(table.Node(kSplit)["button"]["interactable"], std::string(step.play) == "split");
    const bool split = std::string(step.play) == "split";
    if (!split) ExpectPulseOn(table, kStand);
    table.Tap(split ? kSplit : kStand);
    ASSERT_TRUE(table.WaitForPlayer());
  }
}

TEST(CoachTest, ThePulseFollowsEachDecisionAndTheBookCountsTheOnesThatMatched) {
  TableSession table(kHintsOn);
  EXPECT_EQ(table.State()["book"], 0);
  Round round = kHard16Against10;
  round.shoe.push_back(102);  // the hit makes 18
  PlayTo(table, round);
  table.Tap(kHit);  // by the book
  EXPECT_EQ(table.State()["book"], 1);
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_EQ(table.Send("hint")["action"], "stand");
  ExpectPulseOn(table, kStand);
  table.Tap(kStand);  // by the book again; 18 beats the dealer's 17
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["book"], 2);

  PlayTo(table, kElevenAgainst6);
  table.Tap(kStand);  // the book doubles
  ASSERT_TRUE(table.WaitForReady());
  EXPECT_EQ(table.State()["book"], 2);
  EXPECT_EQ(table.Send("hint")["action"], json());
  EXPECT_EQ(table.Send("hint")["ev"], json::object());

  table.Send("restart");
  EXPECT_EQ(table.State()["book"], 0) << "the book counts this run only";
}

// The build's pictures, sounds and fonts under a folder of the test's own, with `table` as the
// decision table (none when empty).
class ResourcesWithTable {
 public:
  explicit ResourcesWithTable(const std::string& table) : dir_(MakeTempDir()) {
    const auto built = std::filesystem::path(CARDORIN_BINARY).parent_path() / "resources";
    for (const char* folder : {"Images", "Sounds", "Fonts"})
      std::filesystem::create_directory_symlink(built / folder, dir_ + "/" + folder);
    if (table.empty()) return;
    std::filesystem::create_directory(dir_ + "/Data");
    std::ofstream(dir_ + "/Data/strategy.tsv") << table;
  }
  ~ResourcesWithTable() { RemoveTree(dir_); }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

TEST(CoachTest, WithoutAWholeTableTheGameSaysSoAndPlaysOnWithoutHints) {
  struct Case {
    std::string table;
    std::string logged;
  };
  for (const Case& c :
       {Case{"", "WARNING: Coach: there is no decision table Data/strategy; no hints are shown."},
        Case{"# a table\nhard\t5\t2\t-0.1\tbad\t-0.2\t-\n",
             "WARNING: Coach: the decision table Data/strategy is damaged (line 2 holds a value "
             "that is not a number from -2.5 to 2.5); no hints are shown."}}) {
    SCOPED_TRACE(c.logged);
    ResourcesWithTable resources(c.table);
    TableSession table(kHintsOn, {"--resources", resources.dir()});
    const json lines = table.Send("log")["lines"];
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.logged), lines.end()) << lines.dump();
    PlayTo(table, kHard16Against10);
    EXPECT_EQ(table.Send("hint"), json({{"action", nullptr}, {"ev", json::object()}}));
    EXPECT_EQ(LargestScales(table), std::vector<double>(4, 1.0));
    table.Tap(kHit);
    EXPECT_EQ(table.State()["hands"][0]["ranks"].size(), 3u);
  }
}

TEST(CoachTest, TheHintsSwitchStartsOffAndIsRemembered) {
  TableSession table;
  const std::string popup = "BasePanel/Options/Popup/";
  table.Tap("BasePanel/SafeBox/Options");
  EXPECT_EQ(table.Text(popup + "Hints/Hints On/Off"), "HINTS OFF");
  EXPECT_FALSE(table.Node(popup + "Hints")["toggle"]["on"].get<bool>());
  table.Tap(popup + "Hints");
  EXPECT_EQ(table.Text(popup + "Hints/Hints On/Off"), "HINTS ON");
  EXPECT_EQ(table.Pref("isHints"), "True");
  EXPECT_TRUE(table.State()["isHints"].get<bool>());
  table.Send("restart");
  EXPECT_TRUE(table.State()["isHints"].get<bool>());
  table.Tap("BasePanel/SafeBox/Options");
  EXPECT_EQ(table.Text(popup + "Hints/Hints On/Off"), "HINTS ON");
  table.Tap(popup + "Hints");
  EXPECT_EQ(table.Pref("isHints"), "False");
}

}  // namespace
}  // namespace cardorin::scenario
