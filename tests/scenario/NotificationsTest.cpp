// Local notifications as the scheduler holds them after start-up and after each pause: the
// reminder ladder counted from the moment of leaving, updates by id, the bonus notice, the
// yearly and fixed-date greetings around the turn of the year, and ids shown and used again.
#include <gtest/gtest.h>

#include <map>

#include "DriverProcess.h"

using cardorin::scenario::DriverProcess;
using nlohmann::json;

namespace {

// id -> notification, from the driver's `notifications`.
std::map<int, json> Notifications(DriverProcess& game) {
  std::map<int, json> byId;
  const json answer = game.Send("notifications");
  for (const json& n : answer["notifications"]) byId[n["id"].get<int>()] = n;
  return byId;
}

int HourOf(const json& n) {
  return std::stoi(n["fire"].get<std::string>().substr(11, 2));
}

std::string DateOf(const json& n) {
  return n["fire"].get<std::string>().substr(0, 10);
}

TEST(NotificationsTest, LeavingAtTenCountsTheRemindersFromThatMomentInLocalTime) {
  // 09:00 in New York (daylight time, UTC-4); the player leaves an hour later.
  DriverProcess game({"--clock", "2026-03-10T13:00:00Z", "--tz", "America/New_York"});
  game.Send("clock +3600");
  game.Send("pause");
  auto all = Notifications(game);
  EXPECT_EQ(all[24]["fire"], "2026-03-11T10:00:00");
  EXPECT_EQ(all[24]["fire_utc"], "2026-03-11T14:00:00.000Z");
  EXPECT_EQ(all[103]["fire"], "2026-03-13T10:00:00");
  EXPECT_EQ(all[107]["fire"], "2026-03-17T10:00:00");
  EXPECT_EQ(all[115]["fire"], "2026-03-26T01:00:00") << "15 days 15 hours, not 15 days";
  EXPECT_EQ(all[201]["fire"], "2026-04-09T10:00:00");
  EXPECT_EQ(all[202]["fire"], "2026-05-09T10:00:00");
  EXPECT_EQ(all[203]["fire"], "2026-06-08T10:00:00");
  for (int id : {24, 103, 107, 115, 201, 202, 203}) {
    EXPECT_EQ(all[id]["status"], "scheduled") << id;
    EXPECT_EQ(all[id]["channel"], "default_channel") << id;
  }

  // Leaving again before id 24 fired moves it: the same id, no second notification.
  const size_t count = all.size();
  game.Send("resume");
  game.Send("clock +5400");
  game.Send("pause");
  all = Notifications(game);
  EXPECT_EQ(all.size(), count);
  EXPECT_EQ(all[24]["fire"], "2026-03-11T11:30:00");
  EXPECT_EQ(all[203]["fire"], "2026-06-08T11:30:00");

  // What the scheduler holds survives the app being killed.
  game.Send("restart");
  EXPECT_EQ(Notifications(game)[24]["fire"], "2026-03-11T11:30:00");
}

TEST(NotificationsTest, TheTextsAreExactToTheLastSelector) {
  DriverProcess game({"--clock", "2026-03-10T13:00:00Z"});
  auto all = Notifications(game);
  const std::string spade = "\u2660", vs = "\uFE0F";
  struct Case {
    int id;
    std::string title, body;
  };
  const Case cases[] = {
      {1, "Come & Collect \U0001F381$50 BONUS COINS!", "\U0001F3B0Tap to Collect!"},
      {24, spade + vs + "Time to enjoy Cardorin!!", "\U0001F3B0Tap to Play!"},
      {107, spade + vs + "Don't miss FREE COINS and a chance of BIG WIN!!",
       "\U0001F3B0Tap to Play!"},
      {203, spade + vs + "FREE COINS are ready!!", "Come & Enjoy Cardorin!!"},
      {1001, spade + vs + "Lucky New Year with " + spade + vs + "Cardorin Daviz!!",
       "\U0001F3B0Tap to Play!"},
      {1002, spade + vs + "Happy Valentine's Day!",
       "Come back & Enjoy " + vs + spade + vs + vs + "Cardorin Daviz!"},
      {1003, spade + vs + "Celebrate St. Patrick's Day!!",
       "Come & Play " + spade + vs + vs + "Cardorin Daviz now!"},
      {1004, spade + vs + "Happy 4th of July!",
       "Come & Try STARLANE with " + spade + vs + "Cardorin Daviz!!"},
      {1005, spade + vs + "Happy Halloween with " + spade + vs + vs + "Cardorin Daviz!",
       "\U0001F3B0Tap to Play!"},
      {1006, spade + vs + "Happy Holidays!!",
       "Let's make a big win with " + spade + vs + vs + "Cardorin Daviz!"},
      {1007, spade + vs + "Lucky Holidays with " + spade + vs + vs + "Cardorin Daviz!!",
       "\U0001F3B0Tap to Play!"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(all.count(c.id)) << c.id;
    EXPECT_EQ(all[c.id]["title"], c.title) << c.id;
    EXPECT_EQ(all[c.id]["body"], c.body) << c.id;
  }
}

TEST(NotificationsTest, TheBonusNoticeFollowsTheDeadlineAndIsLeftAloneOnceItIsDue) {
  // The first start sets the deadline 30 minutes ahead.
  DriverProcess game({"--clock", "2026-03-10T13:00:00Z"});
  game.Send("clock +1770");
  game.Send("pause");
  auto all = Notifications(game);
  EXPECT_EQ(all[1]["fire_utc"], "2026-03-10T13:30:00.000Z") << "30 seconds after the pause";

  game.Send("resume");
  game.Send("wait 31");
  all = Notifications(game);
  EXPECT_EQ(all[1]["status"], "delivered");
  // Deadline passed: id 1 is neither scheduled again nor cancelled.
  game.Send("pause");
  EXPECT_EQ(Notifications(game)[1], all[1]);
}

TEST(NotificationsTest, ADeliveredIdIsCancelledAndScheduledAgain) {
  DriverProcess game({"--clock", "2026-03-10T13:00:00Z"});
  game.Send("clock +86400");
  game.Send("frames 1");
  EXPECT_EQ(Notifications(game)[24]["status"], "delivered");
  bool logged = false;
  const json log = game.Send("log");
  for (const json& line : log["lines"])
    logged =
        logged || line.get<std::string>().find("Notification 24 delivered") != std::string::npos;
  EXPECT_TRUE(logged);

  game.Send("pause");
  auto all = Notifications(game);
  EXPECT_EQ(all[24]["status"], "scheduled");
  EXPECT_EQ(all[24]["fire"], "2026-03-12T13:00:00");
}

TEST(NotificationsTest, OnDecemberThirtyFirstEveryYearlyGreetingMovesToNextYear) {
  DriverProcess game({"--clock", "2026-12-31T09:00:00Z", "--tz", "Europe/Berlin"});
  auto all = Notifications(game);
  const std::map<int, std::string> days = {{1001, "01-01"}, {1002, "02-14"}, {1003, "03-17"},
                                           {1004, "07-04"}, {1005, "10-31"}, {1006, "12-24"},
                                           {1007, "12-25"}};
  for (const auto& [id, day] : days) {
    ASSERT_TRUE(all.count(id)) << id;
    EXPECT_EQ(DateOf(all[id]), "2027-" + day) << id;
    EXPECT_GE(HourOf(all[id]), 12) << id;
    EXPECT_LE(HourOf(all[id]), 20) << id;
  }
}

TEST(NotificationsTest, AGreetingWhoseHourHasPassedTodayIsForNextYearAndShownOnce) {
  {
    // Early on December 25 every drawn hour is still ahead: it stays today.
    DriverProcess game({"--clock", "2026-12-25T06:00:00Z"});
    EXPECT_EQ(DateOf(Notifications(game)[1007]), "2026-12-25");
  }
  DriverProcess game({"--clock", "2026-12-25T21:00:00Z"});
  auto all = Notifications(game);
  EXPECT_EQ(DateOf(all[1007]), "2027-12-25");
  EXPECT_EQ(DateOf(all[1006]), "2027-12-24");
  for (int i = 0; i < 3; ++i) {
    game.Send("wait 1");
    game.Send("pause");
    game.Send("resume");
  }
  all = Notifications(game);
  EXPECT_EQ(all[1007]["status"], "scheduled");
  EXPECT_EQ(DateOf(all[1007]), "2027-12-25");
  const json log = game.Send("log");
  for (const json& line : log["lines"])
    EXPECT_EQ(line.get<std::string>().find("Notification 1007 delivered"), std::string::npos);
}

TEST(NotificationsTest, TheBonusNoticeFiresAtTheDeadlineAcrossAChangeToSummerTime) {
  // Berlin moves its clocks from 02:00 to 03:00 at 01:00 UTC on March 29; the bonus is
  // collected at 00:31 local time, so it falls due at 05:31 local time (03:31 UTC).
  DriverProcess game({"--clock", "2026-03-28T23:00:00Z", "--tz", "Europe/Berlin"});
  game.Send("clock 2026-03-28T23:31:00Z");
  game.Send("tap BasePanel/Cash");
  EXPECT_EQ(game.Send("tap BasePanel/Shop/Popup/Bonus")["hit"], "BasePanel/Shop/Popup/Bonus");
  const std::string deadline = game.Send("state")["bonus_time"];
  ASSERT_EQ(deadline.substr(0, 19), "2026-03-29T03:31:00");
  game.Send("pause");
  auto all = Notifications(game);
  EXPECT_EQ(all[1]["fire_utc"], deadline);
  EXPECT_EQ(all[1]["fire"], "2026-03-29T05:31:00");
  // The reminders keep counting on the wall clock: a day after 00:31 local time.
  EXPECT_EQ(all[24]["fire"], "2026-03-30T00:31:00");
}

TEST(NotificationsTest, FixedDatesInThePastScheduleNothing) {
  {
    DriverProcess game({"--clock", "2026-03-10T13:00:00Z"});
    auto all = Notifications(game);
    for (int id : {2305, 2401, 2402, 2403, 2404, 2405}) EXPECT_FALSE(all.count(id)) << id;
  }
  {
    // On the last fixed date, early enough that every drawn hour is still ahead.
    DriverProcess game({"--clock", "2024-11-28T06:00:00Z"});
    auto all = Notifications(game);
    ASSERT_TRUE(all.count(2405));
    EXPECT_EQ(DateOf(all[2405]), "2024-11-28");
    for (int id : {2305, 2401, 2402, 2403, 2404}) EXPECT_FALSE(all.count(id)) << id;
  }
  {
    // Past 20:00 on that date no hour is left.
    DriverProcess game({"--clock", "2024-11-28T20:00:01Z"});
    EXPECT_FALSE(Notifications(game).count(2405));
  }
}

}  // namespace
