// The records screen through the driver: a first run, a played history, and the leaderboard
// button with its sign-in, and the score report after a winning round.
#include <gtest/gtest.h>

#include <string>

#include "DriverProcess.h"
#include "ScreenDriver.h"

namespace cardorin::scenario {
namespace {

const std::string kPopup = "BasePanel/Records/Popup/";

// Plays one round of five coins (staked for a new player, else the REBET): the player's two
// cards against the dealer's two, standing at once (a natural needs no stand).
void PlayRound(DriverProcess& game, const std::string& dealer, const std::string& player,
               bool stand) {
  if (game.Send("state")["bet"] == 0) game.Send("tap BasePanel/DealBoard");
  ASSERT_EQ(game.Send("state")["bet"], 500);
  game.Send("shoe " + dealer + " " + player);
  game.Send("tap BasePanel/DealBoard");
  game.Send("wait 3");
  if (stand) game.Send("tap **/Stand Button");
  game.Send("wait 8");
  ASSERT_EQ(game.Send("state")["stage"], "READY");
}

TEST(RecordsTest, AFirstRunShowsNothingPlayedSinceToday) {
  DriverProcess game({"--clock", "2026-03-05T08:00:00Z"});
  game.Send("tap BasePanel/SafeBox/Rank");
  EXPECT_EQ(TextAt(game, kPopup + "Title"),
            "<size=65>\u2660</size> RECORDS <size=65>\u2660</size>");
  EXPECT_EQ(TextAt(game, kPopup + "Win All/Value"), "$0.00");
  EXPECT_EQ(TextAt(game, kPopup + "Played Since/Value"), "March 05, 2026");
  EXPECT_EQ(TextAt(game, kPopup + "# of Played Rounds/Value"), "x0");
  EXPECT_EQ(TextAt(game, kPopup + "# of Backjacks/Value"), "x0");
  EXPECT_EQ(TextAt(game, kPopup + "Best Win/Value"), "$0.00");
  game.Send("tap " + kPopup + "Close");
  game.Send("frames 1");
  EXPECT_FALSE(Exists(game, "BasePanel/Records"));
}

TEST(RecordsTest, APlayedHistoryAndItsDateInTheCulture) {
  DriverProcess game({"--clock", "2026-03-05T08:00:00Z", "--lang", "de_DE"});
  PlayRound(game, "110 207", "110 111", true);   // 20 against 17: wins 500
  PlayRound(game, "110 207", "101 112", false);  // a natural: wins 750
  // A day later the first start's date stays; the bonus that fell due meanwhile is collected.
  game.Send("clock +86400");
  game.Send("restart");
  CloseAlert(game);
  game.Send("tap BasePanel/SafeBox/Rank");
  EXPECT_EQ(TextAt(game, kPopup + "Win All/Value"), "$12,50");
  EXPECT_EQ(TextAt(game, kPopup + "Played Since/Value"), "M\u00e4rz 05, 2026");
  EXPECT_EQ(TextAt(game, kPopup + "# of Played Rounds/Value"), "x2");
  EXPECT_EQ(TextAt(game, kPopup + "# of Backjacks/Value"), "x1");
  EXPECT_EQ(TextAt(game, kPopup + "Best Win/Value"), "$7,50");
}

TEST(RecordsTest, TheLeaderboardAsksToSignInOnceAndThenGetsEveryWin) {
  DriverProcess game({"--sandbox", "signin=cancel"});
  game.Send("wait 1");
  game.Send("tap BasePanel/SafeBox/Rank");
  game.Send("tap " + kPopup + "Leaderboard");
  EXPECT_TRUE(Exists(game, "SystemPanel/Sign-In Sheet"));
  game.Send("wait 1");
  // Cancelled: nothing is shown and the records stay.
  EXPECT_FALSE(Exists(game, "SystemPanel/Sign-In Sheet"));
  EXPECT_FALSE(Exists(game, "SystemPanel/Leaderboard Screen"));
  EXPECT_TRUE(Exists(game, "BasePanel/Records"));
  game.Send("tap " + kPopup + "Close");
  game.Send("frames 1");

  // Signed out, a win is not reported.
  PlayRound(game, "110 207", "110 111", true);
  EXPECT_EQ(game.Send("leaderboard")["scores"].size(), 0u);

  game.Send("sandbox signin=ok");
  game.Send("tap BasePanel/SafeBox/Rank");
  game.Send("tap " + kPopup + "Leaderboard");
  game.Send("wait 1");
  EXPECT_EQ(TextAt(game, "SystemPanel/Leaderboard Screen/Panel/Empty"), "No scores yet.");
  game.Send("wait 3");
  game.Send("tap " + kPopup + "Close");
  game.Send("frames 1");

  // The next win reports the whole total, the earlier one included, in millionths.
  PlayRound(game, "110 207", "110 111", true);
  auto board = game.Send("leaderboard");
  ASSERT_EQ(board["scores"].size(), 1u);
  EXPECT_EQ(board["scores"][0]["score"], 1000 * 10000);
  // A lost round reports nothing.
  PlayRound(game, "110 209", "110 107", true);
  EXPECT_EQ(game.Send("leaderboard")["scores"][0]["score"], 1000 * 10000);

  // Remembered across runs: the leaderboard opens without a sheet.
  game.Send("restart");
  game.Send("wait 1");
  game.Send("tap BasePanel/SafeBox/Rank");
  game.Send("tap " + kPopup + "Leaderboard");
  EXPECT_FALSE(Exists(game, "SystemPanel/Sign-In Sheet"));
  EXPECT_EQ(TextAt(game, "SystemPanel/Leaderboard Screen/Panel/Score 1/Score"), "10.00 coins");
}

}  // namespace
}  // namespace cardorin::scenario
