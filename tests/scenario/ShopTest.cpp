// The shop through the driver: stacked shops, every purchase outcome the player can meet, a
// purchase delivered at start-up, the bonus button, the tags and prices, and the balance kept
// right in the controller and the cash file through every way of getting coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "ScreenDriver.h"

namespace cardorin::scenario {
namespace {

// A path without an index means the first node of that name, so this prefix reaches the bottom
// shop even when another is stacked on it.
const std::string kShop = "BasePanel/Shop/Popup/";
// Each --sandbox takes one setting. With no ad to be had of the three kinds, none can cover the
// table or pay coins in a test about something else.
const std::vector<std::string> kNoAds = {"--sandbox",       "interstitial=nofill", "--sandbox",
                                         "rewarded=nofill", "--sandbox",           "video=nofill"};

// The extra arguments follow the common ones, and kNoAds itself is left unchanged for the next
// test.
std::vector<std::string> With(std::vector<std::string> extra) {
  std::vector<std::string> all = kNoAds;
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

TEST(ShopTest, StackedShopsCloseIndependently) {
  DriverProcess game(kNoAds);
  game.Send("tap BasePanel/Cash");
  // The cash bar stays above the shop, so it opens a second one on top.
  EXPECT_EQ(game.Send("tap BasePanel/Cash")["hit"], "BasePanel/Cash");
  // The second shop is a sibling of the first with the same name, told apart by its index alone.
  EXPECT_TRUE(Exists(game, "BasePanel/Shop[1]"));
  game.Send("tap BasePanel/Shop[1]/Popup/Close");
  game.Send("frames 1");
  EXPECT_FALSE(Exists(game, "BasePanel/Shop[1]"));
  // Closing the upper shop must leave the lower one open and still reachable under the plain path.
  EXPECT_TRUE(Exists(game, "BasePanel/Shop"));
  game.Send("tap BasePanel/Shop/Popup/Close");
  game.Send("frames 1");
  EXPECT_FALSE(Exists(game, "BasePanel/Shop"));
}

TEST(ShopTest, DefaultPricesAndTagsUntilTheStoreAnswers) {
  // What depends on the language: the tags of Item1 to Item5 and the first price from the store.
  // German puts a non-breaking space before the percent and euro signs and writes a decimal comma.
  struct Case {
    std::string lang;
    std::vector<std::string> tags;
    std::string storePrice;
  } cases[] = {
      {"en", {"50%", "75%", "150%", "250%", "500%"}, "$1.99"},
      {"de_DE",
       {"50\u00a0%", "75\u00a0%", "150\u00a0%", "250\u00a0%", "500\u00a0%"},
       "1,99\u00a0\u20ac"},
  };
  for (const Case& c : cases) {
    DriverProcess game(With({"--lang", c.lang}));
    // Opened straight after the start, before the store has answered, so the built-in prices show.
    // They are the same in both languages and have a space after the dollar sign, which tells them
    // from the store's "$1.99".
    game.Send("tap BasePanel/Cash");
    EXPECT_FALSE(Exists(game, kShop + "Item0/Bonus"));
    const char* defaults[] = {"$ 1.99", "$ 4.99", "$ 9.99", "$ 19.99", "$ 49.99", "$ 99.99"};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(TextAt(game, kShop + "Item" + std::to_string(i) + "/Price"), defaults[i]);
    // Item0 has no tag, so the tags are shifted by one: Item1 shows tags[0].
    for (int i = 1; i < 6; ++i)
      EXPECT_EQ(TextAt(game, kShop + "Item" + std::to_string(i) + "/Bonus"),
                c.tags[i - 1] + "\nBONUS")
          << c.lang;
    game.Send("wait 2");
    // Opens a second shop over the first, now that the store has answered, and reads the price
    // from that one.
    game.Send("tap BasePanel/Cash");
    EXPECT_EQ(TextAt(game, "BasePanel/Shop[1]/Popup/Item0/Price"), c.storePrice) << c.lang;
  }
}

// The libraries the game's process has mapped.
std::string Mapped(const DriverProcess& game) {
  // Linux lists a process's mapped files here. The list is read anew at each call, so two calls
  // can show a library being loaded in between.
  std::ifstream maps("/proc/" + std::to_string(game.pid()) + "/maps");
  // A file that cannot be opened yields an empty string, in which no library is found. The test
  // therefore looks for libc before it trusts that ICU is absent.
  return {std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
}

TEST(ShopTest, TheTableNeedsNoIcuUntilTheShopShowsPricesAndTags) {
  for (const char* lang : {"en", "de_DE"}) {
    DriverProcess game(With({"--lang", lang}));
    game.Send("wait 3");  // the store has answered, the notifications are scheduled
    EXPECT_NE(Mapped(game).find("libc.so"), std::string::npos) << "the maps are readable";
    EXPECT_EQ(Mapped(game).find("libicu"), std::string::npos) << lang;
    game.Send("tap BasePanel/Cash");
    EXPECT_EQ(TextAt(game, kShop + "Item0/Price"),
              std::string(lang) == "en" ? "$1.99" : "1,99\u00a0\u20ac");
    // The same process that had no ICU a moment ago has it now, so opening the shop is what loaded
    // it.
    EXPECT_NE(Mapped(game).find("libicu"), std::string::npos) << lang;
  }
}

TEST(ShopTest, APurchaseBeforeTheStoreIsReadyFails) {
  DriverProcess game(kNoAds);
  // No wait comes before this, unlike in the tests that buy successfully, so the store is not
  // ready yet.
  game.Send("tap BasePanel/Cash");
  game.Send("tap " + kShop + "Item0/Buy");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Title"), "Purchase Failed");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Body"), "Purchase Failed. Not initialized.");
  // A failed attempt must not leave the flag set, since taps are ignored while a purchase is under
  // way.
  EXPECT_FALSE(game.Send("state")["isPurchasing"].get<bool>());
}

TEST(ShopTest, ACancelledPurchaseReportsTheReason) {
  DriverProcess game(With({"--sandbox", "purchase=cancel"}));
  game.Send("wait 1.5");
  const int64_t before = Owned(game);
  game.Send("tap BasePanel/Cash");
  // Taps the row itself and not its Buy button; both start the purchase.
  game.Send("tap " + kShop + "Item2");
  EXPECT_TRUE(Exists(game, "SystemPanel/Store Sheet"));
  EXPECT_EQ(TextAt(game, "SystemPanel/Store Sheet/Panel/Product Price"), "$9.99");
  game.Send("wait 1");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Body"), "Purchase: FAIL. UserCancelled");
  EXPECT_EQ(Owned(game), before);
}

TEST(ShopTest, TapsWhileAPurchaseIsUnderWayAreIgnored) {
  // With this setting the store sheet stays open without an answer, which keeps the purchase under
  // way for as long as the test needs.
  DriverProcess game(With({"--sandbox", "purchase=ask"}));
  game.Send("wait 1.5");
  game.Send("tap BasePanel/Cash");
  game.Send("tap " + kShop + "Item0/Buy");
  game.Send("wait 2");
  EXPECT_TRUE(game.Send("state")["isPurchasing"].get<bool>());
  game.Send("tap " + kShop + "Item1/Buy");
  game.Send("wait 2");
  // Still the price of Item0. Had the second tap got through, the sheet would show the price of
  // Item1 or a second sheet would be open.
  EXPECT_EQ(TextAt(game, "SystemPanel/Store Sheet/Panel/Product Price"), "$1.99");
  EXPECT_FALSE(Exists(game, "SystemPanel/Store Sheet[1]"));
  EXPECT_FALSE(Exists(game, "BasePanel/Alert"));
}

TEST(ShopTest, APendingPurchaseEndsAtOnceAndItsCoinsArriveWhenTheStoreApprovesIt) {
  DriverProcess game(With({"--sandbox", "purchase=pending"}));
  game.Send("wait 1.5");
  const int64_t before = Owned(game);
  game.Send("tap BasePanel/Cash");
  game.Send("tap " + kShop + "Item3/Buy");
  game.Send("wait 1");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Title"), "Purchase Pending");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Body"),
            "Your purchase is waiting for approval. The coins arrive as soon as it is approved.");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/OK/OK"), "OK");
  EXPECT_FALSE(Exists(game, "BasePanel/Alert/Popup/NO"));
  // Waiting for approval does not count as under way, and that is what allows the next purchase
  // below.
  EXPECT_FALSE(game.Send("state")["isPurchasing"].get<bool>());
  EXPECT_EQ(Owned(game), before);

  // The shop goes on: another pack is bought and credited at once.
  CloseAlert(game);
  // Changes the outcome for purchases made from here on; the order already waiting stays as it is.
  game.Send("sandbox purchase=approve");
  game.Send("tap " + kShop + "Item0/Buy");
  game.Send("wait 1");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Title"), "Coin Purchased");
  EXPECT_EQ(Owned(game), before + 12000);
  CloseAlert(game);

  // The store approves the waiting order while the game runs.
  EXPECT_EQ(game.Send("approve")["approved"].size(), 1u);
  game.Send("frames 1");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Title"), "Coin Purchased");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Body"), "You've purchased $3,000!");
  // 12000 from the first pack and 300000 from the approved one, the $3,000 of the message in
  // cents.
  EXPECT_EQ(Owned(game), before + 312000);
  EXPECT_EQ(CashFile(game), before + 312000);
  game.Send("wait 1");
  // A credited purchase leaves the store's list once it is consumed, so the restart below finds
  // nothing to deliver.
  EXPECT_EQ(game.Send("store")["purchases"].size(), 0u);
  game.Send("restart");
  game.Send("wait 1.5");
  EXPECT_FALSE(Exists(game, "BasePanel/Alert"));
  EXPECT_EQ(Owned(game), before + 312000);
}

TEST(ShopTest, APendingPurchaseArrivesAtTheNextStartAndIsCreditedOnce) {
  DriverProcess game(With({"--sandbox", "purchase=pending"}));
  game.Send("wait 1.5");
  const int64_t before = Owned(game);
  game.Send("tap BasePanel/Cash");
  game.Send("tap " + kShop + "Item3/Buy");
  game.Send("wait 1");
  EXPECT_EQ(Owned(game), before);

  // The order was still waiting when the game stopped; the new start is what brings it, with no
  // shop to receive it.
  game.Send("restart");
  game.Send("wait 1.5");
  // Delivered with no shop open and nothing pending.
  EXPECT_FALSE(Exists(game, "BasePanel/Shop"));
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Title"), "Coin Purchased");
  EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Body"), "You've purchased $3,000!");
  EXPECT_EQ(Owned(game), before + 300000);
  EXPECT_EQ(CashFile(game), before + 300000);

  // Killed before the store heard the purchase was consumed: it comes once more, for nothing.
  game.Send("restart");
  game.Send("wait 1.5");
  EXPECT_FALSE(Exists(game, "BasePanel/Alert"));
  EXPECT_EQ(Owned(game), before + 300000);
  EXPECT_TRUE(LogHas(game, "was granted before"));
  game.Send("wait 1");
  // The repeated delivery pays nothing but is still consumed, or it would return at every start.
  EXPECT_EQ(game.Send("store")["purchases"].size(), 0u);
}

TEST(ShopTest, APurchaseTheStoreDeliversAgainAfterARestartIsNotCreditedTwice) {
  DriverProcess game(kNoAds);
  game.Send("wait 1.5");
  const int64_t before = Owned(game);
  game.Send("tap BasePanel/Cash");
  game.Send("tap " + kShop + "Item0/Buy");
  // The length matters: long enough for the credit and short enough that the store still lists the
  // purchase, as the two checks below confirm.
  game.Send("wait 0.7");  // approved and credited; its consumption not yet through
  EXPECT_EQ(Owned(game), before + 12000);
  EXPECT_EQ(game.Send("store")["purchases"].size(), 1u);
  game.Send("restart");
  game.Send("wait 2");
  EXPECT_FALSE(Exists(game, "BasePanel/Alert"));
  EXPECT_EQ(Owned(game), before + 12000);
  EXPECT_EQ(CashFile(game), before + 12000);
  EXPECT_EQ(game.Send("store")["purchases"].size(), 0u);
}

TEST(ShopTest, AnUnknownProductIsNeverCredited) {
  DriverProcess game(kNoAds);
  game.Send("wait 1.5");
  const int64_t before = Owned(game);
  // Each id misses in its own way: a number beyond the six packs, a word in place of the number,
  // and a familiar ending under another prefix.
  for (const char* id : {"com.orbelwick.blackjack.iap.coins9", "com.orbelwick.blackjack.iap.gold",
                         "com.other.game.coins1"}) {
    game.Send(std::string("redeem ") + id);
    game.Send("frames 2");
    EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Title"), "Purchase Failed") << id;
    EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Body"), id);
    EXPECT_TRUE(LogHas(game, std::string("unknown product \"") + id)) << id;
    // Closed each time so that the next title and body read belong to the next id.
    CloseAlert(game);
  }
  EXPECT_EQ(Owned(game), before);
  EXPECT_EQ(CashFile(game), 100000);
}

TEST(ShopTest, TheBonusButtonWaitsThenCollectsAndCountsDownAgain) {
  DriverProcess game(kNoAds);
  game.Send("tap BasePanel/Cash");
  EXPECT_FALSE(Interactable(game, kShop + "Bonus"));
  // Opened one frame after the start: the first second is already under way.
  EXPECT_EQ(TextAt(game, kShop + "Bonus/Bonus Timer"), "00:29:59");
  // The countdown runs while the shop is open.
  game.Send("clock +1800");
  game.Send("frames 1");
  EXPECT_TRUE(Interactable(game, kShop + "Bonus"));
  EXPECT_EQ(TextAt(game, kShop + "Bonus/Bonus Timer"), "COLLECT<i>!</i>");
  const int64_t before = Owned(game);
  game.Send("tap " + kShop + "Bonus");
  EXPECT_EQ(Owned(game), before + 5000);
  EXPECT_FALSE(Interactable(game, kShop + "Bonus"));
  game.Send("frames 1");
  // After a collection the wait is four hours, not the half hour of a new player.
  EXPECT_EQ(TextAt(game, kShop + "Bonus/Bonus Timer"), "04:00:00");
  // A tap on the waiting button must pay nothing; the balance below is still the one after a
  // single bonus.
  game.Send("tap " + kShop + "Bonus");
  EXPECT_EQ(Owned(game), before + 5000);
}

// A data folder whose cash file holds `balance`: written by a first run, then patched.
std::string FolderWithBalance(int64_t balance) {
  const std::string dir = MakeTempDir();
  {
    DriverProcess first({"--data-dir", dir + "/data", "--cache-dir", dir + "/cache"});
    // The first run must be over before the file is patched, so that the game does not write its
    // own balance over the new one. The caller removes the folder.
    first.Quit();
  }
  // Opening for both reading and writing keeps the contents; for writing alone it would empty the
  // file.
  std::fstream file(dir + "/data/playerinfo.dat", std::ios::in | std::ios::out | std::ios::binary);
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // The balance takes the eight bytes before the file's last one, which stays untouched.
  file.seekp(size - 9);
  // Lowest byte first: 1000 is 3 * 256 + 232, so 232 and 3 are written, then six zeros.
  for (int i = 0; i < 8; ++i) file.put(static_cast<char>((balance >> (8 * i)) & 0xFF));
  return dir;
}

TEST(ShopTest, TheInsuranceQuestionComesBackOverAClosingShop) {
  const std::string dir = FolderWithBalance(1000);
  {
    DriverProcess game(With({"--data-dir", dir + "/data", "--cache-dir", dir + "/cache"}));
    ASSERT_EQ(Owned(game), 1000);
    // The whole balance on the spot leaves nothing for the insurance.
    game.Send("tap BasePanel/ChipBoard/ChipBoard Panel/Chip#1");
    game.Send("tap BasePanel/ChipBoard/ChipBoard Panel/Chip#1");
    // The dealer's ace is up, which brings the insurance question; the player holds five and nine.
    game.Send("shoe 101 201 205 209");
    game.Send("tap BasePanel/DealBoard");
    game.Send("wait 3");
    EXPECT_EQ(TextAt(game, "BasePanel/Confirm/Popup/Title"), "INSURANCE");
    game.Send("tap BasePanel/Confirm/Popup/OK");
    game.Send("frames 1");
    EXPECT_EQ(TextAt(game, "BasePanel/Confirm/Popup/Title"), "NOT ENOUGH CHIPS");
    game.Send("tap BasePanel/Confirm/Popup/OK");
    game.Send("frames 1");
    ASSERT_TRUE(Exists(game, "BasePanel/Shop"));
    // While the shop is open the question is gone from the table, not merely covered by it.
    EXPECT_FALSE(Exists(game, "BasePanel/Confirm"));
    game.Send("tap " + kShop + "Close");
    EXPECT_FALSE(Exists(game, "BasePanel/Shop"));
    // Checked with no frame in between: closing the shop itself brings the question back, and the
    // round has stayed at the same stage.
    EXPECT_EQ(TextAt(game, "BasePanel/Confirm/Popup/Title"), "INSURANCE");
    EXPECT_EQ(game.Send("state")["stage"], "INSURANCE");
  }
  // Comes after the inner block, whose end closes the game that uses the folder.
  RemoveTree(dir);
}

// Every order of buying a pack, collecting the bonus and watching the free video, with a restart
// after each step: the balance and the cash file always hold exactly what was paid in.
TEST(ShopTest, CoinsAreNeverCreatedOrLost) {
  std::vector<std::string> steps = {"buy", "bonus", "video"};
  // next_permutation stops after the last order in sorting sequence, so it reaches all six only
  // from the first. The loop tests at its end so that this first order is played too.
  std::sort(steps.begin(), steps.end());
  do {
    // Every order starts with a new game. Unlike elsewhere, rewarded ads are left available,
    // because the video step needs one.
    DriverProcess game({"--sandbox", "interstitial=nofill"});
    game.Send("wait 1.5");
    int64_t expected = Owned(game);
    // A new player's five staked coins count as owned, which is why this sum can be compared with
    // the cash file.
    ASSERT_EQ(expected, 100000);
    std::string order;
    for (const std::string& step : steps) {
      // Collects the steps taken so far, so a failure names the order that led to it.
      order += step + ", ";
      game.Send("tap BasePanel/Cash");
      if (step == "bonus") {
        game.Send("clock +1800");  // due now
        game.Send("frames 1");
        game.Send("tap " + kShop + "Bonus");
        expected += 5000;
      } else if (step == "video") {
        game.Send("wait 1.5");  // the shop's own rewarded ad loads
        game.Send("tap " + kShop + "Video");
        EXPECT_TRUE(Exists(game, "SystemPanel/Rewarded Ad")) << order;
        game.Send("wait 6");
        EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Title"), "COIN REWARDED") << order;
        EXPECT_EQ(TextAt(game, "BasePanel/Alert/Popup/Body"), "You've earned $25 coins!");
        EXPECT_EQ(Owned(game), expected) << "paid only by COLLECT, " << order;
        // Closing the alert is what pays the reward, so the expected sum rises only after it.
        CloseAlert(game);
        expected += 2500;
      } else {
        game.Send("tap " + kShop + "Item4/Buy");
        game.Send("wait 1");
        CloseAlert(game);
        expected += 1050000;
      }
      EXPECT_EQ(Owned(game), expected) << order;
      EXPECT_EQ(CashFile(game), expected) << order;
      // Restarting after each step shows that the coins were saved and that nothing is paid again.
      // Whatever the order, the last balance is 100000 + 5000 + 2500 + 1050000 = 1157500.
      game.Send("restart");
      game.Send("wait 1.5");
      EXPECT_FALSE(Exists(game, "BasePanel/Alert")) << order;
      EXPECT_EQ(Owned(game), expected) << order;
      EXPECT_EQ(CashFile(game), expected) << order;
    }
  } while (std::next_permutation(steps.begin(), steps.end()));
}

TEST(ShopTest, AVideoNotWatchedToTheEndPaysNothing) {
  // Three ways to miss the reward: the ad is left early, none is available, or it fails when it
  // should be shown.
  for (const char* rewarded : {"skip", "nofill", "failshow"}) {
    DriverProcess game({"--sandbox", "interstitial=nofill", "--sandbox",
                        std::string("rewarded=") + rewarded, "--sandbox", "video=nofill"});
    game.Send("wait 1.5");
    const int64_t before = Owned(game);
    game.Send("tap BasePanel/Cash");
    game.Send("wait 1.5");
    game.Send("tap " + kShop + "Video");
    // Longer than the 6 seconds after which a watched video has its reward on screen, so a late
    // payment would be noticed.
    game.Send("wait 7");
    EXPECT_FALSE(Exists(game, "BasePanel/Alert")) << rewarded;
    EXPECT_EQ(Owned(game), before) << rewarded;
  }
}

}  // namespace
}  // namespace cardorin::scenario
