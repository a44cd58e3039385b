// Local notifications: the daily-bonus notice, the ladder of reminders counted from the moment
// the player leaves, and the holiday greetings. Every id is fixed, so scheduling again replaces a
// waiting notification; one already shown is cancelled before its id is used again.
//
// Every ♠ (U+2660) is followed by the emoji presentation selector U+FE0F, spelled out as
// "\uFE0F"; the few texts that carry it twice, or once before the ♠, say so beside them.
#include "GameController.h"
#include "NotificationScheduler.h"
#include "Sdk.h"
#include "cardorin/Clock.h"
#include "cardorin/Log.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"

namespace cardorin {
namespace {

constexpr const char* kChannel = "default_channel";
constexpr const char* kTapToPlay = "\U0001F3B0Tap to Play!";

struct Reminder {
  int32_t id;
  int64_t delaySecond;
  const char* title;
  const char* message;
};

const Reminder kReminders[] = {
    {24, 86400, "\u2660\uFE0FTime to enjoy Cardorin!!", kTapToPlay},
    {103, 259200, "\u2660\uFE0FCome & Win another BLACKJACK!!", kTapToPlay},
    {107, 604800, "\u2660\uFE0FDon't miss FREE COINS and a chance of BIG WIN!!", kTapToPlay},
    {115, 1350000, "\u2660\uFE0FHIT? or STAND? It's your choice!!", kTapToPlay},  // 15 d 15 h
    {201, 2592000, "\u2660\uFE0FTime to win another BLACKJACK!!", kTapToPlay},
    {202, 5184000, "\u2660\uFE0FHIT? or STAND? It's your choice!!", kTapToPlay},
    {203, 7776000, "\u2660\uFE0FFREE COINS are ready!!", "Come & Enjoy Cardorin!!"},
};

struct Greeting {
  int32_t id;
  const char* fireDate;  // "xxxx" stands for the year
  const char* title;
  const char* message;
};

const Greeting kYearlyGreetings[] = {
    {1001, "xxxx-01-01", "\u2660\uFE0FLucky New Year with \u2660\uFE0FCardorin Daviz!!",
     kTapToPlay},
    // Body: one selector before the ♠ and two after it.
    {1002, "xxxx-02-14", "\u2660\uFE0FHappy Valentine's Day!",
     "Come back & Enjoy \uFE0F\u2660\uFE0F\uFE0FCardorin Daviz!"},
    // Body: two selectors after the ♠.
    {1003, "xxxx-03-17", "\u2660\uFE0FCelebrate St. Patrick's Day!!",
     "Come & Play \u2660\uFE0F\uFE0FCardorin Daviz now!"},
    {1004, "xxxx-07-04", "\u2660\uFE0FHappy 4th of July!",
     "Come & Try STARLANE with \u2660\uFE0FCardorin Daviz!!"},
    // Title: two selectors after the second ♠.
    {1005, "xxxx-10-31", "\u2660\uFE0FHappy Halloween with \u2660\uFE0F\uFE0FCardorin Daviz!",
     kTapToPlay},
    // Body: two selectors after the ♠.
    {1006, "xxxx-12-24", "\u2660\uFE0FHappy Holidays!!",
     "Let's make a big win with \u2660\uFE0F\uFE0FCardorin Daviz!"},
    // Title: two selectors after the second ♠.
    {1007, "xxxx-12-25", "\u2660\uFE0FLucky Holidays with \u2660\uFE0F\uFE0FCardorin Daviz!!",
     kTapToPlay},
};

const Greeting kFixedGreetings[] = {
    {2305, "2023-11-23", "\u2660\uFE0FHappy Thanksgiving!!", "Come back & Play Cardorin!!"},
    {2401, "2024-02-10", "\u2660\uFE0FHappy New Lunar Year\U0001F319 with Cardorin!", kTapToPlay},
    {2402, "2024-03-31", "\u2660\uFE0FHappy Easter!", "Now open and play Cardorin!"},
    {2403, "2024-05-12", "\u2660\uFE0FHappy Mother's Day!!", "Come back & Play Cardorin!!"},
    {2404, "2024-06-17", "\u2660\uFE0FHappy Father's Day!!", "Come back & Play Cardorin!!"},
    {2405, "2024-11-28", "\u2660\uFE0FHappy Thanksgiving!!", "Come back & Play Cardorin!!"},
};

LocalNotification Build(const std::string& title, const std::string& message, DateTime fire) {
  return {title, message, "icon_0", "icon_1", fire};
}

// Schedules under `id`, or updates it when the status read before said it is still waiting.
void ScheduleOrUpdate(NotificationScheduler& scheduler, NotificationStatus status, int32_t id,
                      const LocalNotification& notification) {
  if (status == NotificationStatus::Scheduled)
    scheduler.Update(id, notification, kChannel);
  else
    scheduler.Schedule(notification, kChannel, id);
}

// Schedules `id` to fire at `fire` (local time): a shown one is cancelled first, a waiting one
// is updated.
void ScheduleAt(NotificationScheduler& scheduler, int32_t id, DateTime fire,
                const std::string& title, const std::string& message) {
  const NotificationStatus status = scheduler.Status(id);
  if (status == NotificationStatus::Delivered) scheduler.Cancel(id);
  ScheduleOrUpdate(scheduler, status, id, Build(title, message, fire));
}

// A whole number of hours from 12 to 20, all equally likely.
int64_t AfternoonHour() {
  return GetPlatform().random().Range(12, 21);
}

}  // namespace

void GameController::RegisterNotificationChannel() {
  GetSdk().notifications().RegisterChannel(
      {kChannel, "Default Channel", "Generic notifications", NotificationImportance::Default});
}

Task GameController::RequestNotificationPermission() {
  auto request = GetSdk().notifications().RequestPermission();
  // The answer is not used: the scheduler shows or drops notifications according to it.
  while (request && request->Status() == PermissionStatus::RequestPending) co_await NextFrame{};
}

void GameController::SendNotifications() {
  const Clock& clock = GetPlatform().clock();
  const DateTime now = clock.UtcNow();
  // The bonus notice fires at the deadline itself, whatever the local clock does until then (a
  // change to summer time would move a wall-clock sum by an hour); less than a second ahead is
  // not worth a notice.
  const DateTime bonusDue = dailyBonus_.due();
  if ((bonusDue.ticks - now.ticks) / kTicksPerSecond > 0)
    ScheduleAt(GetSdk().notifications(), 1, clock.ToLocal(bonusDue),
               "Come & Collect \U0001F381" + ToCashString(kDailyBonus, 0) + " BONUS COINS!",
               "\U0001F3B0Tap to Collect!");
  for (const Reminder& r : kReminders) SendNotification(r.id, r.delaySecond, r.title, r.message);
  for (const Greeting& g : kYearlyGreetings) SendNotification(g.id, g.fireDate, g.title, g.message);
  for (const Greeting& g : kFixedGreetings) SendNotification(g.id, g.fireDate, g.title, g.message);
}

void GameController::SendNotification(int32_t id, int64_t delaySecond, const std::string& title,
                                      const std::string& message) {
  if (delaySecond <= 0) return;
  ScheduleAt(GetSdk().notifications(), id,
             GetPlatform().clock().LocalNow().AddTicks(delaySecond * kTicksPerSecond), title,
             message);
}

void GameController::SendNotification(int32_t id, const std::string& fireDate,
                                      const std::string& title, const std::string& message) {
  NotificationScheduler& scheduler = GetSdk().notifications();
  const NotificationStatus status = scheduler.Status(id);
  if (status == NotificationStatus::Delivered) scheduler.Cancel(id);

  const DateTime today = GetPlatform().clock().LocalNow();
  std::string date = fireDate;
  const size_t year = date.find("xxxx");
  const bool yearly = year != std::string::npos;
  if (yearly) date.replace(year, 4, std::to_string(today.Year()));
  const std::optional<DateTime> midnight = ParseDateOnly(date);
  if (!midnight) {
    GetPlatform().log().Warning("Notifications: id " + std::to_string(id) + " has no date in \"" +
                                date + "\"");
    return;
  }
  DateTime fire = midnight->AddHours(AfternoonHour());
  if (yearly) {
    // Its moment this year has gone (an earlier day, or today's hour already past): next year's.
    if (fire < today) fire = fire.AddYears(1);
  } else if (fire < today) {
    return;
  }
  ScheduleOrUpdate(scheduler, status, id, Build(title, message, fire));
}

}  // namespace cardorin
