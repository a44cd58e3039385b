// The options screen through the driver: the music and sound switches and what a restart
// keeps, the rate button, and the language code the promotion request carries.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "DriverProcess.h"
#include "LoopbackServer.h"
#include "ScreenDriver.h"

namespace cardorin::scenario {
namespace {

// Path prefix shared by the popup's nodes; the tests append a node name, so it has to keep its
// trailing slash.
const std::string kPopup = "BasePanel/Options/Popup/";

// Adds one for each entry that matches both the clip and the way it was played. The driver's list
// is kept across a restart, so callers compare totals and not what one run played. The reply stays
// in a local because a loop straight over Send(...)["sounds"] would refer into a temporary already
// destroyed.
int Count(DriverProcess& game, const std::string& clip, const std::string& how) {
  int n = 0;
  const auto sounds = game.Send("sounds");
  for (const auto& s : sounds["sounds"]) n += s["clip"] == clip && s["how"] == how;
  return n;
}

TEST(OptionsTest, MusicOffStopsAtOnceAndStaysOffAfterARestart) {
  DriverProcess game;
  EXPECT_EQ(Count(game, "Sounds/bgm_1", "music"), 1);
  game.Send("tap BasePanel/SafeBox/Options");
  EXPECT_EQ(TextAt(game, kPopup + "Music/Music On/Off"), "MUSIC ON");
  // The switch's image is fully transparent while music is on and opaque once it is off, so alpha
  // 0 here turns into 1 after the tap.
  EXPECT_EQ(game.Send("node " + kPopup + "Music")["image"]["color"][3], 0.0);
  game.Send("tap " + kPopup + "Music");
  EXPECT_EQ(TextAt(game, kPopup + "Music/Music On/Off"), "MUSIC OFF");
  const auto sw = game.Send("node " + kPopup + "Music");
  EXPECT_FALSE(sw["toggle"]["on"].get<bool>());
  EXPECT_EQ(sw["image"]["color"][3], 1.0);
  EXPECT_FALSE(game.Send("state")["isMusic"].get<bool>());
  EXPECT_EQ(game.Send("pref isMusic")["value"], "False");

  game.Send("restart");
  EXPECT_FALSE(game.Send("state")["isMusic"].get<bool>());
  EXPECT_EQ(Count(game, "Sounds/bgm_1", "music"), 1);  // only the first run's
  game.Send("tap BasePanel/SafeBox/Options");
  EXPECT_FALSE(game.Send("node " + kPopup + "Music")["toggle"]["on"].get<bool>());
  game.Send("tap " + kPopup + "Music");
  // Switching on starts the track at once: one start from the first run, none from the restart,
  // and this one make 2.
  EXPECT_EQ(Count(game, "Sounds/bgm_1", "music"), 2);
  EXPECT_EQ(game.Send("pref isMusic")["value"], "True");
}

TEST(OptionsTest, SwitchingSoundOffIsSilentAndOnClicks) {
  DriverProcess game;
  game.Send("tap BasePanel/SafeBox/Options");
  // The baseline is taken after the tap that opened the popup, so whatever that tap played doesn't
  // count.
  const int clicks = Count(game, "Sounds/click", "oneshot");
  game.Send("tap " + kPopup + "Sound");
  // The click follows the state after the tap: switching off adds none, switching on again adds
  // exactly one.
  EXPECT_EQ(Count(game, "Sounds/click", "oneshot"), clicks);
  EXPECT_EQ(TextAt(game, kPopup + "Sound/Sound On/Off"), "SOUND OFF");
  EXPECT_EQ(game.Send("pref isSound")["value"], "False");
  game.Send("tap " + kPopup + "Sound");
  EXPECT_EQ(Count(game, "Sounds/click", "oneshot"), clicks + 1);
  EXPECT_EQ(game.Send("pref isSound")["value"], "True");
}

TEST(OptionsTest, RateOpensTheStorePageClosesAndIsRemembered) {
  DriverProcess game({"--sandbox", "consent=notrequired"});
  game.Send("tap BasePanel/SafeBox/Options");
  EXPECT_FALSE(Exists(game, kPopup + "Privacy Options"));
  game.Send("tap " + kPopup + "Rate");
  // The popup's removal is checked only after a frame has run.
  game.Send("frames 1");
  EXPECT_FALSE(Exists(game, "BasePanel/Options"));
  const auto urls = game.Send("opened")["urls"];
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_NE(urls[0].get<std::string>().find("com.orbelwick.blackjack"), std::string::npos);
  EXPECT_EQ(game.Send("pref isReview1.2.1")["value"], "True");
}

TEST(OptionsTest, PrivacyOptionsOnlyWhenTheConsentServiceHasAForm) {
  DriverProcess game({"--sandbox", "consent=required", "--sandbox", "consent_form=accept"});
  game.Send("wait 2");  // the consent update, and the consent form answered
  game.Send("tap BasePanel/SafeBox/Options");
  ASSERT_TRUE(Exists(game, kPopup + "Privacy Options"));
  EXPECT_EQ(TextAt(game, kPopup + "Privacy Options/Privacy Options Label"), "Privacy Options");
  game.Send("tap " + kPopup + "Privacy Options");
  game.Send("wait 0.3");
  bool shown = false;
  const auto asked = game.Send("ads");
  // The log may hold other ad and consent requests as well, so the whole list is searched for this
  // one.
  for (const auto& request : asked["requests"])
    shown = shown || request.get<std::string>() == "consent show PrivacyOptionsForm";
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Exists(game, "BasePanel/Options"));
}

// The language code rides on the promotion request of every start after the first.
TEST(OptionsTest, LanguageCodesOfThePromotionRequest) {
  // The code isn't simply the first part of the locale: pt_BR gives pt, but zh_Hant_TW gives tw
  // from its last part, and ca_ES gives en, which is neither of its parts.
  struct Case {
    std::string lang, code;
  } cases[] = {{"pt_BR", "pt"}, {"ca_ES", "en"}, {"en_US", "en"}, {"zh_Hant_TW", "tw"}};
  for (const Case& c : cases) {
    cardorin::testing::LoopbackServer server;
    std::mutex mutex;
    std::string lang;
    // The handler runs on a server thread while the test polls, so both sides take the mutex
    // before touching lang.
    server.server().Get("/cross/", [&](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      lang = req.get_param_value("lang");
      res.set_content("", "text/plain");
    });
    server.Start();
    DriverProcess game({"--lang", c.lang, "--promo-url", server.Url()});
    game.Send("restart");
    // The request runs in the background in real time: give it up to 10 s of the wall clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      // Sent without holding the mutex, so the handler can store the code while the game runs.
      game.Send("wait 0.1");
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (!lang.empty()) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard<std::mutex> lock(mutex);
    // If no request came before the deadline, lang is still empty and this fails, naming the
    // locale.
    EXPECT_EQ(lang, c.code) << c.lang;
  }
}

}  // namespace
}  // namespace cardorin::scenario
