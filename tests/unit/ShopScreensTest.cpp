// The shop, records and options screens on the whole game in the headless host: their nodes as
// laid out, the purchase results, the bonus button, the switches and the language codes.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "CashFile.h"
#include "GameSession.h"
#include "SandboxStore.h"
#include "SimClock.h"
#include "cardorin/Button.h"
#include "cardorin/Countdown.h"
#include "cardorin/Culture.h"
#include "cardorin/DateTime.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/Image.h"
#include "cardorin/Platform.h"
#include "cardorin/PrefStore.h"
#include "cardorin/Toggle.h"
#include "cardorin/UrlOpener.h"

namespace cardorin {
namespace {

using testing::GameSession;
// Runs the real game in a GameSession, opens a screen, taps nodes by path, steps time, and checks
// the result in the labels, the wallet, the stored preferences and the save file. Restart() begins
// a new run that still sees the stored preferences and cash, which is how the tests show that
// something was kept. Store answers, sign-in and video supply are set through the key and value
// pairs given to the session. Paths into the shop start with the prefix below; a second shop
// opened over the first is addressed as "Shop[1]". Cash amounts are in hundredths.
const std::string kShop = "BasePanel/Shop/Popup/";

// A missing node fails the test but still gives false instead of dereferencing null, so the
// remaining checks run.
bool Interactable(GameSession& s, const std::string& path) {
  Node* n = s.Find(path);
  EXPECT_NE(n, nullptr) << path;
  return n && n->GetComponent<Button>() && n->GetComponent<Button>()->interactable;
}

// Reads the balance from the save file as eight bytes, lowest first, starting nine bytes from the
// end, so the file's last byte is left out. Bytes F4 01 followed by six zeros give 500. A file
// shorter than nine bytes reads as 0.
int64_t CashFileBalance(GameSession& s) {
  // Pending writes have to be on disk before the file is read, or an older balance could come
  // back.
  s.host().FlushWrites(false);
  const auto bytes = cardorin::testing::ReadFile(s.dataDir() + "/playerinfo.dat");
  int64_t cash = 0;
  // Each byte is widened to 64 bits before the shift; as a plain int the upper four bytes would be
  // shifted past its width.
  if (bytes.size() >= 9)
    for (int i = 0; i < 8; ++i)
      cash |= static_cast<int64_t>(bytes[bytes.size() - 9 + i]) << (8 * i);
  return cash;
}

TEST(ShopScreen, PacksAsLaidOutWithDefaultPricesBeforeTheStoreIsUp) {
  GameSession s;
  // Opened without any wait after the start, so the store has not yet delivered prices and the
  // defaults must show.
  s.gc().ShowShop(nullptr);
  Node* backdrop = s.Find("BasePanel/Shop");
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->size, s.gc().metrics().size());
  EXPECT_EQ(backdrop->image()->color, (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(s.Find(kShop)->size, (Vec2{716, 956}));
  EXPECT_EQ(s.Find(kShop + "Close")->localPosition, (Vec3{260, 380, 0}));
  EXPECT_EQ(s.TextOf(kShop + "Title"), "<size=65>\u2660</size> COINS <size=65>\u2660</size>");

  struct Pack {
    std::string coins, bonus, price, ribbon;
  } packs[] = {
      {"$120", "", "$ 1.99", ""},
      {"$450", "50%\nBONUS", "$ 4.99", ""},
      {"$1,050", "75%\nBONUS", "$ 9.99", ""},
      {"$3,000", "150%\nBONUS", "$ 19.99", "Hot"},
      {"$10,500", "250%\nBONUS", "$ 49.99", ""},
      {"$36,000", "500%\nBONUS", "$ 99.99", "Best"},
  };
  for (int i = 0; i < 6; ++i) {
    const std::string row = kShop + "Item" + std::to_string(i);
    ASSERT_NE(s.Find(row), nullptr) << row;
    // Rows are 85 apart and go upwards from Item0 at -185 to Item5 at 240.
    EXPECT_EQ(s.Find(row)->localPosition.y, -185.0f + 85.0f * i);
    EXPECT_EQ(s.Find(row)->size, (Vec2{500, 72}));
    EXPECT_EQ(s.TextOf(row + "/Coins"), packs[i].coins);
    EXPECT_EQ(s.TextOf(row + "/Price"), packs[i].price);
    EXPECT_EQ(s.TextOf(row + "/Buy/Buy Label"), "BUY");
    // A pack without a bonus has no Bonus node at all, not one with empty text.
    if (packs[i].bonus.empty()) {
      EXPECT_EQ(s.Find(row + "/Bonus"), nullptr);
    } else {
      EXPECT_EQ(s.TextOf(row + "/Bonus"), packs[i].bonus);
    }
    for (const char* ribbon : {"Hot", "Best"})
      EXPECT_EQ(s.Find(row + "/" + ribbon) != nullptr, packs[i].ribbon == ribbon) << row;
  }
  EXPECT_EQ(s.TextOf(kShop + "Item3/Hot"), "HOT");
  EXPECT_EQ(s.Find(kShop + "Item5/Best")->rotation, 20);
  EXPECT_EQ(s.TextOf(kShop + "Video/Video Reward"), "$25");
  EXPECT_EQ(s.TextOf(kShop + "Bonus/Bonus Reward"), "$50");
  // The balance stays on top of the shop.
  Node* base = s.Find("BasePanel");
  // The last child is drawn over its siblings, so the balance must come after the shop in the
  // child list.
  EXPECT_EQ(base->Child(base->ChildCount() - 1), s.Find("BasePanel/Cash"));
  // Merely opening the shop writes the defaults to "Prices", joined with a bar in pack order.
  EXPECT_EQ(GetPlatform().prefs().GetString("Prices", ""),
            "$ 1.99|$ 4.99|$ 9.99|$ 19.99|$ 49.99|$ 99.99");
}

TEST(ShopScreen, StorePricesReplaceTheStoredOnesAndAreKept) {
  struct Case {
    std::string lang, first, stored;
  } cases[] = {
      {"en", "$1.99", "$1.99|$4.99|$9.99|$19.99|$49.99|$99.99"},
      {"de_DE", "1,99\u00a0\u20ac",
       "1,99\u00a0\u20ac|4,99\u00a0\u20ac|9,99\u00a0\u20ac|19,99\u00a0\u20ac|49,99\u00a0\u20ac|"
       "99,99\u00a0\u20ac"},
  };
  for (const Case& c : cases) {
    GameSession s({}, c.lang);
    // Waits for both start-up stages of the store, with 0.1 s to spare, so that its prices have
    // replaced the stored ones.
    s.Wait(SandboxStore::kServicesDelay + SandboxStore::kInitDelay + 0.1);
    s.gc().ShowShop(nullptr);
    EXPECT_EQ(s.TextOf(kShop + "Item0/Price"), c.first) << c.lang;
    EXPECT_EQ(GetPlatform().prefs().GetString("Prices", ""), c.stored);
    // The next run shows them before its store is up.
    s.Restart();
    // There is no wait after the restart, so the price shown can only come from the preferences
    // written by the run before.
    s.gc().ShowShop(nullptr);
    EXPECT_EQ(s.TextOf(kShop + "Item0/Price"), c.first) << c.lang;
  }
}

TEST(ShopScreen, StoredPricesThatAreNotSixShowTheDefaults) {
  GameSession s;
  // Too few entries, none and one too many: the count must be exactly six, otherwise the whole
  // list is dropped and not just filled up.
  for (const std::string stored : {"$1|$2", "", "a|b|c|d|e|f|g"}) {
    GetPlatform().prefs().SetString("Prices", stored);
    s.Restart();
    s.gc().ShowShop(nullptr);
    EXPECT_EQ(s.TextOf(kShop + "Item0/Price"), "$ 1.99") << stored;
    EXPECT_EQ(s.TextOf(kShop + "Item5/Price"), "$ 99.99") << stored;
    // The defaults also overwrite the unusable text, so the next run finds six prices.
    EXPECT_EQ(GetPlatform().prefs().GetString("Prices", ""),
              "$ 1.99|$ 4.99|$ 9.99|$ 19.99|$ 49.99|$ 99.99");
  }
  EXPECT_TRUE(s.Logged("\"Prices\" does not hold six prices"));
}

TEST(ShopScreen, BuyingAPackCreditsItOnceAndSavesIt) {
  GameSession s;
  s.Wait(1.5);
  s.gc().ShowShop(nullptr);
  // A new player starts with five coins staked on the bet spot.
  ASSERT_EQ(s.gc().wallet.Bet(), 500);
  // Cash() leaves out the 500 staked on the bet spot, while the save file and Stored() include it;
  // hence the extra 500 in the checks on those two.
  const int64_t before = s.gc().wallet.Cash();
  s.Tap(kShop + "Item1/Buy");
  EXPECT_TRUE(s.gc().coinPacks().purchasing());
  s.Tap(kShop + "Item5");  // ignored while the first is under way
  s.Wait(SandboxStore::kAnswerDelay + 0.1);
  // The $450 pack is 45000 in hundredths. Had the second tap on Item5 gone through as well, the
  // sum would be higher.
  EXPECT_EQ(s.gc().wallet.Cash(), before + 45000);
  EXPECT_FALSE(s.gc().coinPacks().purchasing());
  // The file holds the staked chips too: they are not lost if the run ends before the deal.
  EXPECT_EQ(CashFileBalance(s), before + 500 + 45000);
  EXPECT_EQ(s.TextOf("BasePanel/Alert/Popup/Title"), "Coin Purchased");
  EXPECT_EQ(s.TextOf("BasePanel/Alert/Popup/Body"), "You've purchased $450!");
  EXPECT_EQ(s.TextOf("BasePanel/Cash/Cash"), GameController::ToCashString(before + 45000, 2));
  EXPECT_EQ(s.Find("SystemPanel/Store Sheet"), nullptr);
  // Lets the store finish consuming the purchase before the restart; the new run must then start
  // with the same total and not credit the pack a second time.
  s.Wait(SandboxStore::kConsumeDelay + 0.1);
  s.Restart();
  s.Wait(1.5);
  EXPECT_EQ(s.gc().wallet.Stored(), before + 500 + 45000);
}

TEST(ShopScreen, FailedPurchasesShowTheWrappersMessage) {
  // With no wait the store is still starting, and with "unavailable" it never comes up even after
  // 2 s; both give the same message. The other two cases reach the store and carry its reason in
  // the text.
  struct Case {
    std::vector<std::pair<std::string, std::string>> sandbox;
    double wait;  // before the tap
    std::string body;
  } cases[] = {
      {{}, 0, "Purchase Failed. Not initialized."},
      {{{"store", "unavailable"}}, 2, "Purchase Failed. Not initialized."},
      {{{"purchase", "cancel"}}, 2, "Purchase: FAIL. UserCancelled"},
      {{{"purchase", "decline"}}, 2, "Purchase: FAIL. The sandbox card was declined."},
  };
  for (const Case& c : cases) {
    GameSession s(c.sandbox);
    s.Wait(c.wait);
    const int64_t before = s.gc().wallet.Cash();
    s.gc().ShowShop(nullptr);
    // The tap goes to the row itself and not to its Buy button, so the row must start the purchase
    // too.
    s.Tap(kShop + "Item0");
    s.Wait(SandboxStore::kAnswerDelay + 0.1);
    EXPECT_EQ(s.TextOf("BasePanel/Alert/Popup/Title"), "Purchase Failed") << c.body;
    EXPECT_EQ(s.TextOf("BasePanel/Alert/Popup/Body"), c.body);
    EXPECT_FALSE(s.gc().coinPacks().purchasing());
    EXPECT_EQ(s.gc().wallet.Cash(), before);
  }
}

TEST(ShopScreen, ASuccessForAProductThatIsNoPackCreditsNothing) {
  GameSession s;
  // Ids that come close to a pack's: numbers on either side of 1 to 6, no number, a leading zero,
  // a letter, and texts too short to hold the prefix.
  for (const std::string id :
       {"com.orbelwick.blackjack.iap.coins7", "com.orbelwick.blackjack.iap.coins0",
        "com.orbelwick.blackjack.iap.coins", "com.orbelwick.blackjack.iap.coins03",
        "com.orbelwick.blackjack.iap.coinsX", "short", ""}) {
    const int64_t before = s.gc().wallet.Cash();
    // BeginPurchase has to succeed on every pass, which also shows that the refused result before
    // it ended its purchase. The result is then handed over directly, without the store.
    ASSERT_TRUE(s.gc().coinPacks().BeginPurchase());
    s.gc().ResultBuyItem(PurchaseResult::Completed, id);
    EXPECT_EQ(s.gc().wallet.Cash(), before) << id;
    EXPECT_FALSE(s.gc().coinPacks().purchasing());
    EXPECT_EQ(s.TextOf("BasePanel/Alert/Popup/Title"), "Purchase Failed") << id;
    EXPECT_TRUE(s.Logged("Purchase of unknown product \"" + id + "\"")) << id;
    // Closes the alert, so that the title read on the next pass belongs to that pass's own alert.
    s.Tap("BasePanel/Alert/Popup/OK");
    s.Frames(1);
  }
}

TEST(ShopScreen, BonusButtonWaitsCollectsAndCountsDownAgain) {
  GameSession s;
  s.gc().ShowShop(nullptr);
  EXPECT_FALSE(Interactable(s, kShop + "Bonus"));
  EXPECT_EQ(s.TextOf(kShop + "Bonus/Bonus Timer"), "00:30:00");
  // A new player's first bonus comes after 30 minutes, 1800 s. The clock is moved in one jump, and
  // a frame then lets the button notice it.
  s.host().steppedClock()->AdvanceSeconds(30 * 60);
  s.Frames(1);
  EXPECT_TRUE(Interactable(s, kShop + "Bonus"));
  EXPECT_EQ(s.TextOf(kShop + "Bonus/Bonus Timer"), "COLLECT<i>!</i>");

  // A second shop over the first: collecting there leaves the lower button tappable, but a tap
  // on it pays nothing.
  s.gc().ShowShop(nullptr);
  EXPECT_TRUE(Interactable(s, "BasePanel/Shop[1]/Popup/Bonus"));
  const int64_t before = s.gc().wallet.Cash();
  s.Tap("BasePanel/Shop[1]/Popup/Bonus");
  // The bonus of $50 adds 5000, and from here the wait is four hours instead of the first half
  // hour.
  EXPECT_EQ(s.gc().wallet.Cash(), before + 5000);
  EXPECT_FALSE(Interactable(s, "BasePanel/Shop[1]/Popup/Bonus"));
  s.Frames(1);
  EXPECT_EQ(s.TextOf("BasePanel/Shop[1]/Popup/Bonus/Bonus Timer"), "04:00:00");
  s.Tap("BasePanel/Shop[1]/Popup/Close");
  s.Frames(1);
  // The lower shop's button still looks ready, so the payout cannot rely on the button state; the
  // unchanged cash after its tap shows that the bonus is checked again on collecting.
  EXPECT_TRUE(Interactable(s, kShop + "Bonus"));
  s.Tap(kShop + "Bonus");
  EXPECT_EQ(s.gc().wallet.Cash(), before + 5000);
  EXPECT_EQ(CashFileBalance(s), before + s.gc().wallet.Bet() + 5000);
}

TEST(ShopScreen, ClosingRunsTheCallbackFirstAndLeavesTheOtherShop) {
  GameSession s;
  int calls = 0;
  s.gc().ShowShop([&calls] { ++calls; });
  s.gc().ShowShop(nullptr);
  s.Tap("BasePanel/Shop[1]/Popup/Close");
  s.Frames(1);
  // The callback belongs to the first shop, so closing the second must not run it.
  EXPECT_EQ(calls, 0);
  EXPECT_NE(s.Find("BasePanel/Shop"), nullptr);
  EXPECT_EQ(s.Find("BasePanel/Shop[1]"), nullptr);
  s.Tap(kShop + "Close");
  // The count is checked before the extra frame, and the shop's removal only after it.
  EXPECT_EQ(calls, 1);
  s.Frames(1);
  EXPECT_EQ(s.Find("BasePanel/Shop"), nullptr);
}

TEST(ShopScreen, TheVideoButtonWithoutAVideoPaysNothing) {
  // Neither the rewarded nor the plain video has anything to offer, so the tap must end without an
  // alert or a payout.
  GameSession s({{"rewarded", "nofill"}, {"video", "nofill"}}, "en");
  s.Wait(2);
  s.gc().ShowShop(nullptr);
  const int64_t before = s.gc().wallet.Cash();
  s.Tap(kShop + "Video");
  s.Frames(2);
  EXPECT_EQ(s.Find("**/Alert"), nullptr);
  EXPECT_EQ(s.gc().wallet.Cash(), before);
}

// ---- Records ----

TEST(RecordsScreen, FirstRunAndPlayedHistory) {
  GameSession s;
  s.gc().ShowRecords();
  const std::string popup = "BasePanel/Records/Popup/";
  EXPECT_EQ(s.Find(popup)->size, (Vec2{636, 836}));
  EXPECT_EQ(s.TextOf(popup + "Win All/Value"), "$0.00");
  EXPECT_EQ(s.TextOf(popup + "Played Since/Value"), "January 01, 2026");
  EXPECT_EQ(s.TextOf(popup + "# of Played Rounds/Value"), "x0");
  // The node is named "# of Backjacks", and paths must match that name, although the label it
  // shows reads BLACKJACKS.
  EXPECT_EQ(s.TextOf(popup + "# of Backjacks/Value"), "x0");
  EXPECT_EQ(s.TextOf(popup + "Best Win/Value"), "$0.00");
  EXPECT_EQ(s.TextOf(popup + "# of Backjacks/Label"), "# OF BLACKJACKS");
  s.Tap(popup + "Close");
  s.Frames(1);
  EXPECT_EQ(s.Find("BasePanel/Records"), nullptr);

  // The values are written after the screen was closed, because reopening it is what reads them
  // anew.
  PrefStore& prefs = GetPlatform().prefs();
  prefs.SetLong("WinTotal", 123456789);
  prefs.SetString("PlayedSince", "2024-03-05T10:20:30");
  prefs.SetInt("PlayCount", 57);
  prefs.SetInt("BlackjackCount", 4);
  prefs.SetLong("BestWin", 150);
  s.gc().ShowRecords();
  // The total is rounded to whole dollars: 123456789 is $1,234,567.89 and shows as $1,234,568.00.
  // The best win keeps its cents, so 150 shows as $1.50.
  EXPECT_EQ(s.TextOf(popup + "Win All/Value"), "$1,234,568.00");
  EXPECT_EQ(s.TextOf(popup + "Played Since/Value"), "March 05, 2024");
  EXPECT_EQ(s.TextOf(popup + "# of Played Rounds/Value"), "x57");
  EXPECT_EQ(s.TextOf(popup + "# of Backjacks/Value"), "x4");
  EXPECT_EQ(s.TextOf(popup + "Best Win/Value"), "$1.50");
}

TEST(RecordsScreen, LeaderboardSignsInWhenNeededThenShowsTheScore) {
  struct Case {
    std::string signin;
    bool shown;
  } cases[] = {{"ok", true}, {"cancel", false}};
  for (const Case& c : cases) {
    GameSession s({{"signin", c.signin}});
    GetPlatform().prefs().SetLong("WinTotal", 11500);
    s.gc().ShowRecords();
    s.Tap("BasePanel/Records/Popup/Leaderboard");
    s.Wait(1);
    EXPECT_EQ(s.Find("SystemPanel/Leaderboard Screen") != nullptr, c.shown) << c.signin;
    EXPECT_NE(s.Find("BasePanel/Records"), nullptr);
    s.gc().ReportScore();
    s.Frames(2);
    const auto answer = nlohmann::json::parse(DriverCommands().at("leaderboard")(""));
    // After a cancelled sign-in, ReportScore must leave the board empty, not merely keep the
    // screen closed.
    EXPECT_EQ(answer["scores"].size(), c.shown ? 1u : 0u);
    if (c.shown) {
      // A total of 11500 is $115.00, and in millionths that is 11500 * 10000 = 115000000.
      EXPECT_EQ(answer["scores"][0]["score"], 115000000);
    }
  }
}

TEST(RecordsScreen, TheReportedScoreIsTheTotalInMillionthsAndSaturates) {
  // The largest total that can be multiplied by 10000 within 64 bits is 922337203685477, giving
  // 9223372036854770000. One more would overflow, so from there on the score stays at the largest
  // int64 value.
  struct Case {
    int64_t winTotal, score;
  } cases[] = {
      {11500, 115000000},
      {std::numeric_limits<int64_t>::max() / 10000,
       std::numeric_limits<int64_t>::max() / 10000 * 10000},
      {std::numeric_limits<int64_t>::max() / 10000 + 1, std::numeric_limits<int64_t>::max()},
      {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
  };
  GameSession s({{"signin", "ok"}}, "en");
  s.Wait(0.5);
  s.gc().Leaderboard();  // signs in
  s.Wait(1);
  for (const Case& c : cases) {
    GetPlatform().prefs().SetLong("WinTotal", c.winTotal);
    s.gc().ReportScore();
    s.Frames(2);
    const auto answer = nlohmann::json::parse(DriverCommands().at("leaderboard")(""));
    // The cases never go down, and each report must leave a single entry holding the latest score.
    ASSERT_EQ(answer["scores"].size(), 1u);
    EXPECT_EQ(answer["scores"][0]["score"].get<int64_t>(), c.score) << c.winTotal;
  }
}

// ---- Options ----

TEST(OptionsScreen, MusicOffStopsItAndPersists) {
  GameSession s;
  s.gc().ShowOptions();
  const std::string popup = "BasePanel/Options/Popup/";
  EXPECT_TRUE(s.gc().sounds().MusicPlaying());
  EXPECT_EQ(s.TextOf(popup + "Music/Music On/Off"), "MUSIC ON");
  // While the music is on, the button's own picture is fully transparent; switching it off shows
  // the picture in opaque white and darkens the label.
  EXPECT_EQ(s.Find(popup + "Music")->image()->color, (Color{0, 0, 0, 0}));
  s.Tap(popup + "Music");
  EXPECT_FALSE(s.gc().settings().music());
  EXPECT_FALSE(s.gc().sounds().MusicPlaying());
  EXPECT_EQ(s.TextOf(popup + "Music/Music On/Off"), "MUSIC OFF");
  EXPECT_EQ(s.Find(popup + "Music/Music On/Off")->text()->color, Color::FromBytes(64, 0, 0, 128));
  EXPECT_EQ(s.Find(popup + "Music")->image()->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(GetPlatform().prefs().GetString("isMusic", ""), "False");

  // The new run must read the stored "False" before it would start the music, and the toggle must
  // open in the same state.
  s.Restart();
  EXPECT_FALSE(s.gc().sounds().MusicPlaying());
  s.gc().ShowOptions();
  EXPECT_FALSE(s.Find(popup + "Music")->GetComponent<Toggle>()->isOn());
  EXPECT_EQ(s.TextOf(popup + "Music/Music On/Off"), "MUSIC OFF");
}

TEST(OptionsScreen, StoredSwitchesReadInAnyCaseAndAnyOtherTextAsTheirDefault) {
  struct Case {
    const char* key;
    std::string stored;
    bool on;
    bool warned;
  } cases[] = {
      {"isMusic", "FALSE", false, false}, {"isMusic", "tRuE", true, false},
      {"isMusic", "off", true, true},     {"isMusic", "1", true, true},
      {"isHints", "TRUE", true, false},   {"isHints", "yes", false, true},
  };
  GameSession s;
  for (const Case& c : cases) {
    GetPlatform().prefs().SetString(c.key, c.stored);
    s.Restart();
    const PlayerSettings& settings = s.gc().settings();
    const bool music = c.key == std::string("isMusic");
    EXPECT_EQ(music ? settings.music() : settings.hints(), c.on) << c.key << "=" << c.stored;
    if (music) {
      EXPECT_EQ(s.gc().sounds().MusicPlaying(), c.on) << c.stored;
    }
    // The message quotes both the key and the text, so a warning left by an earlier case cannot
    // match a later one.
    EXPECT_EQ(s.Logged("\"" + std::string(c.key) + "\" holds \"" + c.stored + "\""), c.warned)
        << c.key << "=" << c.stored;
    // Puts the default back, because the next case restarts with the same preferences.
    GetPlatform().prefs().SetString(c.key, music ? "True" : "False");
  }
}

TEST(OptionsScreen, SoundOffTapIsSilentAndSoundOnClicks) {
  GameSession s;
  s.gc().ShowOptions();
  const std::string popup = "BasePanel/Options/Popup/";
  // Counts the clicks played since the session began, so the checks compare against the number
  // taken before the first tap.
  auto clicks = [&s] {
    int n = 0;
    for (const PlayedSound& p : s.host().audio().Played()) n += p.clip == "Sounds/click";
    return n;
  };
  const int before = clicks();
  s.Tap(popup + "Sound");
  // The switch takes effect before its own click would sound: turning sound off is silent, and
  // turning it on is heard.
  EXPECT_EQ(clicks(), before);
  EXPECT_EQ(GetPlatform().prefs().GetString("isSound", ""), "False");
  s.Tap(popup + "Sound");
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(s.TextOf(popup + "Sound/Sound On/Off"), "SOUND ON");
}

TEST(OptionsScreen, RateOpensTheStorePageAndCloses) {
  GameSession s;
  s.gc().ShowOptions();
  // In a session with no special settings, the options offer no privacy entry.
  EXPECT_EQ(s.Find("BasePanel/Options/Popup/Privacy Options"), nullptr);
  s.Tap("BasePanel/Options/Popup/Rate");
  s.Frames(1);
  EXPECT_EQ(s.Find("BasePanel/Options"), nullptr);
  EXPECT_EQ(s.host().urls().Opened().back(), GameController::kReviewUrl);
  EXPECT_TRUE(s.gc().settings().rated());
  EXPECT_EQ(GetPlatform().prefs().GetString("isReview1.2.1", ""), "True");
}

TEST(OptionsScreen, LanguageCodes) {
  // Chinese is split by script or region: Hant or TW gives "tw", the rest "zh". The older
  // Indonesian code "in" becomes "id". For other languages the region is dropped, and one that is
  // not supported, or an empty text, gives "en".
  struct Case {
    std::string system, code;
  } cases[] = {
      {"pt_BR", "pt"}, {"pt", "pt"},         {"ca_ES", "en"}, {"en_US", "en"}, {"zh_Hant_TW", "tw"},
      {"zh_TW", "tw"}, {"zh_Hans_CN", "zh"}, {"zh_CN", "zh"}, {"zh", "zh"},    {"de_DE", "de"},
      {"ja_JP", "ja"}, {"in_ID", "id"},      {"tr", "tr"},    {"xx_YY", "en"}, {"", "en"},
  };
  for (const Case& c : cases) {
    GameSession s({}, c.system);
    EXPECT_EQ(s.gc().Language(), c.code) << c.system;
  }
}

}  // namespace
}  // namespace cardorin
