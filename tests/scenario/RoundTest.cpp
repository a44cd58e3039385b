// Whole rounds at the table: the first stake of a new player, the initial deal's timing and
// layout, every way a round can be settled and paid, and the records it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "TableSession.h"

namespace cardorin::scenario {
namespace {

constexpr int64_t kStart = 100000;  // a new player's balance

// The state lists a hand's cards as ranks from 1 to 13 with the suit dropped, while the dealer's
// cards come as full codes. A king of suit 2, code 213, reads 13 here.
std::vector<int> Ranks(const json& hand) {
  return hand["ranks"].get<std::vector<int>>();
}

// The balance label's text: "$1,005.00".
std::string CashText(int64_t cash) {
  std::string coins = std::to_string(cash / 100);
  // Commas go in from the right, so an insertion never shifts a position still to be visited.
  // "1005" starts at 1 and becomes "1,005"; "995" starts at 0 and stays as it is. The cast to int
  // matters: for two digits the unsigned size minus 3 would wrap to a huge index instead of going
  // below zero.
  for (int i = static_cast<int>(coins.size()) - 3; i > 0; i -= 3) coins.insert(i, ",");
  const int cents = static_cast<int>(cash % 100);
  // Cents below ten need their leading zero, or 100005 would read "$1,000.5" instead of
  // "$1,000.05".
  return "$" + coins + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

TEST(RoundTest, ANewPlayerFindsFiveCoinsStakedAndAReturningOneDoesNot) {
  {
    TableSession table;
    const json s = table.State();
    EXPECT_EQ(s["stage"], "READY");
    EXPECT_EQ(s["bet"], 500);
    // The stake has left the balance on show while the cash file, checked below, still holds the
    // full 100000.
    EXPECT_EQ(s["cash"], kStart - 500);
    EXPECT_EQ(table.Text(kBetLabel), "$5");
    EXPECT_EQ(table.Text(kCashLabel), "$995.00");
    EXPECT_EQ(table.Text(kDealLabel), "DEAL");
    EXPECT_EQ(table.Node(kDealButton)["image"]["sprite"], "Images/common/bt_circle_red");
    EXPECT_EQ(table.Node(kBetSpot + std::string("/500"))["image"]["sprite"], "Images/chips/5");
    // The stake is not saved until it is dealt.
    EXPECT_EQ(table.CashFile(), kStart);
  }
  {
    // One counted round is enough to make this a returning player, whose spot starts empty.
    TableSession table(Prefs{{"PlayCount", "1"}});
    EXPECT_EQ(table.State()["bet"], 0);
    EXPECT_EQ(table.Text(kBetLabel), "$0");
  }
}

TEST(RoundTest, TheInitialDealTakesTwoSecondsAndLaysTheCardsOut) {
  TableSession table;
  // A code is the suit times 100 plus the rank. The first two codes go to the dealer and the next
  // two to the player, whatever the order the cards are shown in.
  table.Rig({302, 405, 110, 109});  // dealer 2 up, 5 down; player 10, 9
  const double t0 = table.Now();
  table.Tap(kDealButton);
  json s = table.State();
  EXPECT_EQ(s["stage"], "INITIAL_DEAL");
  // All four cards leave the shoe at the tap, so the state knows both hands before the first card
  // has landed. The two seconds that follow are only their showing.
  EXPECT_EQ(s["shoe"], 100);
  EXPECT_EQ(s["dealer"], json({302, 405}));
  EXPECT_EQ(Ranks(s["hands"][0]), (std::vector<int>{10, 9}));
  EXPECT_EQ(table.PrefNumber("Bet"), 500);
  EXPECT_EQ(table.CashFile(), kStart - 500);  // saved by the deal
  EXPECT_FALSE(table.Node(kBetSpot)["active"]);

  // The two waits bracket the end of the deal: still dealing at 1.9 s, done at 2.0 s.
  table.Send("wait 1.9");
  EXPECT_TRUE(table.State()["isDealing"]);
  table.Send("wait 0.1");
  s = table.State();
  EXPECT_FALSE(s["isDealing"]);
  EXPECT_EQ(s["stage"], "PLAYER_DEAL");  // no ace and no ten up: no peek

  std::vector<double> flips;
  // Each card makes one flip sound, so the sound log gives the rhythm of the deal: a card every
  // half second, counted from the tap.
  for (const auto& [time, clip] : table.SoundsSince(t0))
    if (clip == "Sounds/flip") flips.push_back(time - t0);
  ASSERT_EQ(flips.size(), 4u);
  const double expected[] = {0, 0.5, 1, 1.5};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(flips[i], expected[i], 0.02) << i;

  // Two cards lie 30 apart, centred on the middle of their seat, hence -15 and 15.
  EXPECT_FLOAT_EQ(table.Node("BasePanel/Player/Card[0]")["position"][0], -15);
  EXPECT_FLOAT_EQ(table.Node("BasePanel/Player/Card[1]")["position"][0], 15);
  EXPECT_FLOAT_EQ(table.Node("BasePanel/Dealer/Card[0]")["position"][0], -15);
  EXPECT_FLOAT_EQ(table.Node("BasePanel/Dealer/Card[1]")["position"][0], 15);
  // An active Rare node means the card lies face down; a card turned up has it switched off.
  EXPECT_TRUE(table.Node("BasePanel/Dealer/Card[1]/Rare")["active"]);  // the hole card
  EXPECT_FALSE(table.Node("BasePanel/Dealer/Card[0]/Rare")["active"]);
  EXPECT_FALSE(table.Node("BasePanel/Player/Card[0]/Rare")["active"]);
  EXPECT_EQ(table.Text("BasePanel/Player/Score/Score Label"), "19");
  EXPECT_TRUE(table.Node(kStand)["button"]["interactable"]);
  EXPECT_TRUE(table.Node(kDouble)["button"]["interactable"]);
  // A ten and a nine are no pair, so this is the one action of the three not offered.
  EXPECT_FALSE(table.Node(kSplit)["button"]["interactable"]);
}

// One row of the table below, run as a test of its own: the stake, the rigged cards, the player's
// taps and what must come of them.
struct Settlement {
  const char* name;
  std::vector<int> chips;  // the stake
  std::vector<int> shoe;   // dealer up, hole, player, player, then hits and the dealer's draws
  // Buttons in the order they are tapped, one for each decision. It is empty where a natural
  // settles the round before the player is asked.
  std::vector<const char*> actions;
  const char* result;
  // The stake is part of this sum, as it was taken from the balance earlier: a win of 500 returns
  // 1000, a push 500, a loss 0.
  int64_t returned;  // paid back into the balance at the end
  std::vector<int> dealer;
};

// GoogleTest finds this overload by the parameter's type and prints the row's name in its messages
// rather than the raw bytes of the struct.
void PrintTo(const Settlement& s, std::ostream* os) {
  *os << s.name;
}

class SettlementTest : public ::testing::TestWithParam<Settlement> {};

TEST_P(SettlementTest, TheRoundIsSettledPaidSavedAndCounted) {
  const Settlement& c = GetParam();
  TableSession table;
  table.Stake(c.chips);
  // Read back from the table, so the sums below rest on what was really staked. For the 10 and 5
  // chips that must be 1500, or the 3750 of the blackjack row would not fit.
  const int64_t stake = table.State()["bet"];
  table.Rig(c.shoe);
  table.Tap(kDealButton);
  for (const char* action : c.actions) {
    // Each tap waits for the player's turn, as the buttons take no decision while cards are being
    // dealt.
    ASSERT_TRUE(table.WaitForPlayer()) << action;
    table.Tap(action);
  }
  // The dealer is done and the results are shown; the table is not cleared yet.
  ASSERT_TRUE(table.WaitFor([](const json& s) {
    // A result alone is not enough: against a dealer's natural it is set while the dealer's turn
    // still runs. The check for an empty list comes first because the next one indexes into it.
    return !s["isDealing"] && !s["hands"].empty() && s["hands"][0]["result"] != "NONE";
  }));
  // Taken before the wait for READY, which clears the hands from the table.
  json s = table.State();
  EXPECT_EQ(s["hands"][0]["result"], c.result);
  EXPECT_EQ(s["dealer"], json(c.dealer));
  ASSERT_TRUE(table.WaitForReady());
  s = table.State();
  // The blackjack on 15 coins, for example, must end at 100000 - 1500 + 3750 = 102250.
  const int64_t cash = kStart - stake + c.returned;
  EXPECT_EQ(s["cash"], cash);
  EXPECT_EQ(s["bet"], 0);
  EXPECT_TRUE(s["hands"].empty());
  EXPECT_EQ(table.CashFile(), cash);
  EXPECT_EQ(table.Text(kCashLabel), CashText(cash));
  EXPECT_EQ(table.PrefNumber("PlayCount"), 1);
  // The spot is empty again, but the stake stays in the preferences, and the button now offers to
  // repeat it.
  EXPECT_EQ(table.PrefNumber("Bet"), stake);
  EXPECT_EQ(table.Text(kDealLabel), "REBET");
  EXPECT_EQ(table.Node(kDealButton)["image"]["sprite"], "Images/common/bt_circle_blue");
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores. In BlackjackOfOneCoin the dealer holds only nine and still draws nothing, since
// no hand is left to play against; one coin pays 1.50, so 250 comes back.
INSTANTIATE_TEST_SUITE_P(
    Rounds, SettlementTest,
    ::testing::Values(
        Settlement{"Win", {kChip5}, {110, 107, 210, 209}, {kStand}, "WIN", 1000, {110, 107}},
        Settlement{"Loss", {kChip5}, {110, 109, 210, 207}, {kStand}, "LOSE", 0, {110, 109}},
        Settlement{"Push", {kChip5}, {110, 108, 210, 208}, {kStand}, "PUSH", 500, {110, 108}},
        // A bust ends the hand at once and the dealer, with no hand left open, draws nothing.
        Settlement{"Bust", {kChip5}, {110, 107, 210, 206, 310}, {kHit}, "BUST", 0, {110, 107}},
        // 3 to 2 on 15 coins: 15 + 22.50 back.
        Settlement{"Blackjack",
                   {kChip10, kChip5},
                   {110, 107, 201, 213},
                   {},
                   "BLACKJACK",
                   3750,
                   {110, 107}},
        Settlement{
            "BlackjackOfOneCoin", {kChip1}, {102, 107, 201, 213}, {}, "BLACKJACK", 250, {102, 107}},
        Settlement{"DealerNaturalAgainstBlackjack",
                   {kChip5},
                   {110, 101, 201, 213},
                   {},
                   "PUSH",
                   500,
                   {110, 101}},
        Settlement{"DealerNaturalAgainstPlainHand",
                   {kChip5},
                   {113, 101, 210, 209},
                   {},
                   "LOSE",
                   0,
                   {113, 101}},
        // Five and ace make a soft 16: the dealer draws an ace for a soft 17 and stands.
        Settlement{"DealerDrawsToSoft17",
                   {kChip5},
                   {105, 101, 210, 208, 201},
                   {kStand},
                   "WIN",
                   1000,
                   {105, 101, 201}},
        // Ace and five, then a king: still 16, so the dealer draws again.
        Settlement{"DealerDrawsPastAHard16",
                   {kChip5},
                   {305, 101, 210, 207, 113, 102},
                   {kStand},
                   "LOSE",
                   0,
                   {305, 101, 113, 102}},
        Settlement{"DealerBusts",
                   {kChip5},
                   {106, 110, 210, 202, 109},
                   {kStand},
                   "WIN",
                   1000,
                   {106, 110, 109}}),
    [](const ::testing::TestParamInfo<Settlement>& info) { return std::string(info.param.name); });

TEST(RoundTest, ADealerNaturalEndsThePlayersTurnBeforeItStarts) {
  TableSession table;
  table.Rig({110, 101, 210, 209});
  table.Tap(kDealButton);
  // The hand is in the state from the tap on, so indexing it is valid from the first poll.
  ASSERT_TRUE(table.WaitFor([](const json& s) { return s["hands"][0]["result"] == "LOSE"; }));
  for (const char* button : {kStand, kHit, kDouble, kSplit})
    EXPECT_FALSE(table.Node(button)["button"]["interactable"]) << button;
  EXPECT_TRUE(table.State()["isDealing"]);  // the dealer's turn runs at once
}

TEST(RoundTest, APlayerBlackjackIsFoundAfterThePeekWithABlueBadgeAndItsSound) {
  TableSession table;
  table.Rig({110, 107, 201, 213});
  const double t0 = table.Now();
  table.Tap(kDealButton);
  // The deal ends at 2.0 s, but the dealer's ten calls for a peek first. The result must still be
  // open now and set half a second later.
  table.Send("wait 2.0");
  EXPECT_EQ(table.State()["hands"][0]["result"], "NONE");  // the dealer is still peeking
  table.Send("wait 0.5");
  EXPECT_EQ(table.State()["hands"][0]["result"], "BLACKJACK");
  const json badge = table.Node("BasePanel/Player/Score")["image"]["color"];
  // The float literal is deliberate: 0.6f widened to double differs from 0.6, and the comparison
  // is exact. Values such as 0.75 and 0.25 are the same in both types and need no suffix.
  EXPECT_EQ(badge, json({0.0, 0.0, 1.0, 0.6f}));
  EXPECT_EQ(table.Node("BasePanel/Player/Result")["image"]["sprite"], "Images/common/t_blackjack");
  int clicks = 0, blackjacks = 0;
  for (const auto& [time, clip] : table.SoundsSince(t0)) {
    // Adds one for a click heard after 1.9 s, which leaves out clicks from earlier in the deal.
    clicks += clip == "Sounds/click" && time > t0 + 1.9;  // the peek
    blackjacks += clip == "Sounds/blackjack";
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(blackjacks, 2);  // the round's and the seat's own
}

TEST(RoundTest, AHitToTwentyOneEndsTheHandWithAGreenBadgeAndDuringPlayEveryTotalShows) {
  TableSession table;
  table.Rig({102, 107, 206, 201, 304});  // player six and ace: 7 | 17, then a four: 21
  table.Tap(kDealButton);
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_EQ(table.Text("BasePanel/Player/Score/Score Label"), "7 | 17");
  table.Tap(kHit);
  EXPECT_FALSE(table.Node(kDouble)["button"]["interactable"]);
  ASSERT_TRUE(table.WaitFor([](const json& s) {
    // Six, ace and four count 11 or 21, yet the ended hand keeps only 21. The dealer's nine has to
    // draw, so two dealer cards mean that draw has not happened yet.
    return s["isDealing"] && s["dealer"].size() == 2 && s["hands"][0]["scores"] == json({21});
  }));
  table.Send("wait 0.6");
  EXPECT_EQ(table.Text("BasePanel/Player/Score/Score Label"), "21");
  EXPECT_EQ(table.Node("BasePanel/Player/Score")["image"]["color"], json({0.0, 1.0, 0.0, 0.6f}));
  EXPECT_FALSE(table.Node(kHit)["button"]["interactable"]);
}

// A hand that ends, as its seat shows it: the one total it stands on and the badge's colour.
struct HandEnd {
  const char* name;
  std::vector<int> shoe;  // dealer up and down (five and ten), the player's two, then a draw
  const char* action;
  const char* score;
  // Red, green, blue and opacity. Grey at 0.75 is the badge of a hand in play, white of one stood
  // on, red of a bust.
  json badge;
};

void PrintTo(const HandEnd& c, std::ostream* os) {
  *os << c.name;
}

class HandEndTest : public ::testing::TestWithParam<HandEnd> {};

TEST_P(HandEndTest, TheSeatShowsTheOneTotalAndTheBadgeOfHowTheHandEnded) {
  const HandEnd& c = GetParam();
  TableSession table;
  table.Rig(c.shoe);
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  // Checks the starting colour, so that a changed badge below is known to come from the action.
  EXPECT_EQ(table.Node("BasePanel/Player/Score")["image"]["color"], json({0.75, 0.75, 0.75, 0.75}));
  table.Tap(c.action);
  table.Send("wait 0.6");  // a drawn card has landed
  EXPECT_EQ(table.Text("BasePanel/Player/Score/Score Label"), c.score);
  EXPECT_EQ(table.Node("BasePanel/Player/Score")["image"]["color"], c.badge);
  EXPECT_EQ(table.Node("BasePanel/Player")["image"]["color"], json({0.0, 0.0, 0.0, 0.25}))
      << "a lone hand is never lit";
}

// Ace and six show "7 | 17" in play and 17 once stood on. The double makes 5 + 6 + 2 = 13 and
// keeps the grey badge, so only its total tells that it ended. The bust is 10 + 6 + 9 = 25.
INSTANTIATE_TEST_SUITE_P(
    Ends, HandEndTest,
    ::testing::Values(
        HandEnd{"SoftStand", {105, 210, 101, 206}, kStand, "17", json({1.0, 1.0, 1.0, 0.6f})},
        HandEnd{"DoubleBelowTwentyOne",
                {105, 210, 105, 206, 302},
                kDouble,
                "13",
                json({0.75, 0.75, 0.75, 0.75})},
        HandEnd{"Bust", {105, 210, 110, 206, 309}, kHit, "25", json({1.0, 0.0, 0.0, 0.6f})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoundTest, TheDealersScoreShowsWhenTheHoleCardIsTurnedAndADrawnCardsOnceItLands) {
  constexpr const char* kDealerScore = "BasePanel/Dealer/Score";
  TableSession table;
  table.Rig({105, 210, 110, 209, 306});  // the dealer's 15 draws a six; the player stands on 19
  table.Deal();
  ASSERT_TRUE(table.WaitForPlayer());
  EXPECT_EQ(table.Node(kDealerScore)["scale"][0], 0.0) << "hidden during the player's turn";
  table.Tap(kStand);
  table.Send("wait 0.6");  // the hole card turns in 0.5 s
  // Any size above zero will do here, as the badge may still be growing.
  EXPECT_GT(table.Node(kDealerScore)["scale"][0].get<double>(), 0.0);
  EXPECT_EQ(table.Text(kDealerScore + std::string("/Score Label")), "15");
  table.Send("wait 1.0");
  // At 1.6 s after the stand the state already holds the third card, while the label waits for it
  // to land. Reading one for the other would give the wrong total here.
  EXPECT_EQ(table.State()["dealer"].size(), 3u);
  EXPECT_EQ(table.Text(kDealerScore + std::string("/Score Label")), "15") << "the six still flies";
  table.Send("wait 0.6");
  EXPECT_EQ(table.Text(kDealerScore + std::string("/Score Label")), "21");
}

TEST(RoundTest, RecordsCountRoundsBlackjacksTheBestWinAndTheTotalWon) {
  TableSession table;
  // An ASSERT needs a function that returns void, which this lambda does. A failed one leaves only
  // the lambda, and the test goes on with the next round.
  auto play = [&](std::vector<int> shoe, bool stand) {
    table.Rig(shoe);
    table.Deal();
    if (stand) {
      ASSERT_TRUE(table.WaitForPlayer());
      table.Tap(kStand);
    }
    // The table is READY before the deal too. Without this wait the next one could be satisfied
    // before the round has begun.
    ASSERT_TRUE(table.WaitFor([](const json& s) { return s["stage"] != "READY"; }));
    ASSERT_TRUE(table.WaitForReady());
  };
  play({110, 107, 210, 209}, true);  // a win of 5 coins
  EXPECT_EQ(table.PrefNumber("PlayCount"), 1);
  // Wins are recorded net of the stake: 1000 came back for 500 staked.
  EXPECT_EQ(table.PrefNumber("BestWin"), 500);
  EXPECT_EQ(table.PrefNumber("WinTotal"), 500);
  // The record does not exist until the first blackjack, which is not the same as a stored zero.
  EXPECT_FALSE(table.Pref("BlackjackCount"));

  play({102, 107, 201, 213, 110}, false);  // a blackjack: 7.50 won
  EXPECT_EQ(table.PrefNumber("PlayCount"), 2);
  EXPECT_EQ(table.PrefNumber("BlackjackCount"), 1);
  // 750 replaces 500 as the best win, while the total adds both to 1250.
  EXPECT_EQ(table.PrefNumber("BestWin"), 750);
  EXPECT_EQ(table.PrefNumber("WinTotal"), 1250);

  play({110, 109, 210, 207}, true);  // a loss leaves the win records alone
  EXPECT_EQ(table.PrefNumber("PlayCount"), 3);
  EXPECT_EQ(table.PrefNumber("BestWin"), 750);
  EXPECT_EQ(table.PrefNumber("WinTotal"), 1250);
  EXPECT_EQ(table.State()["cash"], kStart + 500 + 750 - 500);
  EXPECT_EQ(table.CashFile(), kStart + 500 + 750 - 500);
}

TEST(RoundTest, TheShoeTakesCardCodesOnlyAndACodeNoLongerInItIsDrawnAtRandom) {
  TableSession table;
  // Suits run from 1 to 4 and ranks from 1 to 13, so 100 and 414 fail on the rank and 514 on the
  // suit. The last entry shows that one good code does not save a list with a bad one.
  for (const char* bad : {"shoe 100", "shoe 414", "shoe 514", "shoe 0", "shoe 1x", "shoe 101 x"})
    EXPECT_TRUE(table.Send(bad, true).contains("error")) << bad;
  table.Rig({113, 113, 113, 102});  // the shoe holds the king of suit 1 twice, not three times
  table.Deal();
  const json s = table.State();
  EXPECT_EQ(s["dealer"], json({113, 113}));
  // Only the second card can be checked, since the first was drawn at random in place of the third
  // 113. The 102 keeps its turn and is not moved up.
  EXPECT_EQ(s["hands"][0]["ranks"][1], 2);
  EXPECT_EQ(s["shoe"], 100);
  // Kept in a variable because the loop below refers into it; a temporary reply could be gone
  // before the first line is read.
  const json log = table.Send("log");
  bool logged = false;
  for (const auto& line : log["lines"])
    logged = logged || line.get<std::string>().find("Rigged card 113 is no longer in the shoe") !=
                           std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(RoundTest, WithSoundOffNothingIsPlayed) {
  TableSession table(Prefs{{"isSound", "False"}});
  EXPECT_FALSE(table.State()["isSound"]);
  table.Rig({110, 107, 210, 209});
  table.Tap(kDealButton);
  ASSERT_TRUE(table.WaitForPlayer());
  table.Tap(kStand);
  ASSERT_TRUE(table.WaitForReady());
  // Covers the whole session from its start. The music has its own switch, left on here, so its
  // clip is the one allowed.
  for (const auto& [time, clip] : table.SoundsSince(0))
    EXPECT_EQ(clip, "Sounds/bgm_1") << "at " << time;
}

TEST(RoundTest, WithMusicOffTheMusicNeverStarts) {
  TableSession table(Prefs{{"isMusic", "False"}});
  EXPECT_FALSE(table.State()["isMusic"]);
  table.Send("wait 1");
  for (const auto& [time, clip] : table.SoundsSince(0))
    EXPECT_NE(clip, "Sounds/bgm_1") << "at " << time;
  // The counterpart with default settings: it proves that the clip is logged under this name,
  // without which the loop above would pass on any log.
  TableSession playing;
  bool music = false;
  for (const auto& [time, clip] : playing.SoundsSince(0)) music = music || clip == "Sounds/bgm_1";
  EXPECT_TRUE(music);
}

}  // namespace
}  // namespace cardorin::scenario
