// The sandbox local-notification scheduler: ids and their status, delivery when the fire time
// passes (in local time), its records across restarts, the channel check, the permission sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "LocalFileSystem.h"
#include "MemoryLog.h"
#include "SandboxNotificationScheduler.h"
#include "SandboxSettings.h"
#include "SeededRandom.h"
#include "SimClock.h"
#include "TempDir.h"
#include "cardorin/DriverCommands.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"

using namespace cardorin;
using cardorin::testing::TempDir;

namespace {

// The simulated clock and the scene advance by this same step, so 30 frames are half a second and
// 61 are just over one.
constexpr float kFrame = 1.0f / 60;
// The first field is the id that Schedule and Update must name for a notification to be accepted.
const NotificationChannel kChannel{"default_channel", "Default Channel", "Generic notifications"};

// One run of the app: a scene with its SystemPanel and a scheduler over the shared folder.
struct AppRun {
  // `holdStartWork`: as in a page, which reads the records once the first frame is drawn.
  AppRun(const std::string& dir, SimClock& clock, MemoryLog& log, SandboxSettings& settings,
         bool holdStartWork = false)
      : files(dir + "/data", dir + "/cache", log) {
    Scene::SetCurrent(&scene);
    // The hold is set before the scheduler is made, so that its reading of the records can be put
    // off until RunHeldStartWork.
    if (holdStartWork) scene.HoldStartWork();
    panel = scene.CreateContainer("SystemPanel", {640, 1136});
    scheduler = std::make_unique<SandboxNotificationScheduler>(
        SandboxContext{settings, scene, panel, &files, clock, log, nullptr, random});
  }
  // The command table and the current scene are shared by the whole process, so they are cleared
  // while this run's members still exist. For the same reason two runs must not overlap: each test
  // ends one before starting the next.
  ~AppRun() {
    DriverCommands().clear();
    Scene::SetCurrent(nullptr);
  }
  // Frames of 1/60 s with the clock moving along.
  void Frames(int n, SimClock& clock) {
    for (int i = 0; i < n; ++i) {
      // The clock moves first, so the scene's frame already sees the new time when it looks for
      // due notifications.
      clock.AdvanceSeconds(kFrame);
      scene.Frame(kFrame);
    }
  }
  // Goes through the driver command, as an outside caller would; at() throws if no scheduler has
  // registered it.
  nlohmann::json List() { return nlohmann::json::parse(DriverCommands().at("notifications")("")); }

  // files and random stand above scheduler, so they are destroyed after it; it holds on to both
  // through its context.
  LocalFileSystem files;
  SeededRandom random{1};
  std::unique_ptr<SandboxNotificationScheduler> scheduler;
  Scene scene;  // ends before the scheduler, as in the host
  Node* panel = nullptr;
};

// Only the title and the fire time vary. The time is local, not UTC, and the fixed body shows up
// in the delivery line of the log.
LocalNotification Note(const std::string& title, DateTime localFire) {
  return {title, "🎰Tap to Play!", "icon_0", "icon_1", localFire};
}

bool Logged(const MemoryLog& log, const std::string& part) {
  auto lines = log.Lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class NotificationSchedulerTest : public ::testing::Test {
 protected:
  // 09:00 UTC is 10:00 in Berlin in winter.
  DateTime start = DateTime::FromCivil({2026, 1, 10, 9, 0, 0});
  // Built from start, which therefore has to be declared first. Log, settings and folder are
  // shared by the runs within one test, which is how a restart finds the earlier records.
  SimClock clock{start, "Europe/Berlin"};
  MemoryLog log{false};
  SandboxSettings settings{false};
  TempDir dir;
};

TEST_F(NotificationSchedulerTest, DeliversAtTheLocalFireTimeAndKeepsItsRecordsAcrossRuns) {
  // In Berlin's winter this is 09:30 UTC, thirty minutes after the fixture's start.
  const DateTime local1030 = DateTime::FromCivil({2026, 1, 10, 10, 30, 0});
  {
    AppRun run(dir.path(), clock, log, settings);
    run.scheduler->RegisterChannel(kChannel);
    EXPECT_EQ(run.scheduler->Status(24), NotificationStatus::Unknown);
    run.scheduler->Schedule(Note("first", local1030), "default_channel", 24);
    // Same id, new content and a fire time one day later; the old 10:30 entry must not fire as
    // well.
    run.scheduler->Update(24, Note("moved", local1030.AddHours(24)), "default_channel");
    run.scheduler->Schedule(Note("soon", local1030), "default_channel", 103);
    EXPECT_EQ(run.scheduler->Status(24), NotificationStatus::Scheduled);

    auto list = run.List()["notifications"];
    ASSERT_EQ(list.size(), 2u) << "an update replaces, it does not add";
    EXPECT_EQ(list[0]["id"], 24);
    EXPECT_EQ(list[0]["title"], "moved");
    // "fire" is the local time without a zone mark; "fire_utc" is the same moment one hour earlier
    // by the clock, marked Z.
    EXPECT_EQ(list[0]["fire"], "2026-01-11T10:30:00");
    EXPECT_EQ(list[0]["fire_utc"], "2026-01-11T09:30:00.000Z");
    EXPECT_EQ(list[1]["status"], "scheduled");

    clock.AdvanceSeconds(30 * 60 - 1);  // one second before 10:30 local
    // Thirty frames reach 10:29:59.5, still too early; the next 31 make 61/60 s in all, just past
    // 10:30.
    run.Frames(30, clock);
    EXPECT_EQ(run.scheduler->Status(103), NotificationStatus::Scheduled);
    run.Frames(31, clock);
    EXPECT_EQ(run.scheduler->Status(103), NotificationStatus::Delivered);
    EXPECT_EQ(run.scheduler->Status(24), NotificationStatus::Scheduled);
    EXPECT_TRUE(Logged(log, "Notification 103 delivered: soon | 🎰Tap to Play!"));
  }
  // The app is killed; the next run finds everything, and what fell due meanwhile is shown.
  clock.AdvanceSeconds(2 * 86400);
  // It is now 12 January, past the moved fire time of 11 January 10:30, so 24 is overdue when this
  // run starts.
  AppRun next(dir.path(), clock, log, settings);
  EXPECT_EQ(next.scheduler->Status(103), NotificationStatus::Delivered);
  // Starting up does not deliver by itself: an overdue notification stays Scheduled until the
  // first frame.
  EXPECT_EQ(next.scheduler->Status(24), NotificationStatus::Scheduled);
  next.Frames(1, clock);
  EXPECT_EQ(next.scheduler->Status(24), NotificationStatus::Delivered);
  // Scheduling a delivered id again puts it back to Scheduled. This run registered no channel, so
  // the channel must have come from the records.
  next.scheduler->Schedule(Note("again", local1030), "default_channel", 24);
  EXPECT_EQ(next.scheduler->Status(24), NotificationStatus::Scheduled) << "no channel again needed";
  next.scheduler->Cancel(103);
  EXPECT_EQ(next.scheduler->Status(103), NotificationStatus::Unknown);
  EXPECT_EQ(next.List()["notifications"].size(), 1u);
}

TEST_F(NotificationSchedulerTest, RecordsHeldForTheFirstFrameAreReadByTheFirstCallOrAfterIt) {
  const DateTime local1030 = DateTime::FromCivil({2026, 1, 10, 10, 30, 0});
  {
    AppRun run(dir.path(), clock, log, settings);
    run.scheduler->RegisterChannel(kChannel);
    run.scheduler->Schedule(Note("soon", local1030), "default_channel", 103);
  }
  // The clock now shows 11 January 10:00 local: 103 is overdue, while 24, set below for 12
  // January, is not.
  clock.AdvanceSeconds(86400);
  {
    // Asked before the first frame: the records come in first, the channel with them.
    AppRun early(dir.path(), clock, log, settings, true);
    // This succeeds only if the stored channel is known, so the call itself has to read the held
    // records first.
    early.scheduler->Schedule(Note("later", local1030.AddHours(48)), "default_channel", 24);
    EXPECT_EQ(early.scheduler->Status(103), NotificationStatus::Scheduled);
    EXPECT_EQ(early.List()["notifications"].size(), 2u);
  }
  AppRun page(dir.path(), clock, log, settings, true);
  page.Frames(2, clock);
  // The log is asked here and not Status, because a call to the scheduler would itself bring the
  // records in.
  EXPECT_FALSE(Logged(log, "Notification 103 delivered")) << "nothing is read before";
  page.scene.RunHeldStartWork();
  page.Frames(1, clock);
  EXPECT_EQ(page.scheduler->Status(103), NotificationStatus::Delivered);
  EXPECT_EQ(page.scheduler->Status(24), NotificationStatus::Scheduled);
  EXPECT_TRUE(Logged(log, "Notification 103 delivered: soon"));
}

TEST_F(NotificationSchedulerTest, AnUnregisteredChannelSchedulesNothing) {
  AppRun run(dir.path(), clock, log, settings);
  // The folder is fresh, so no channel comes from earlier records either; the refusal shows only
  // in the log and in the Unknown status.
  run.scheduler->Schedule(Note("lost", start), "other_channel", 1);
  EXPECT_EQ(run.scheduler->Status(1), NotificationStatus::Unknown);
  EXPECT_TRUE(Logged(log, "id 1 not scheduled: no channel \"other_channel\""));
}

TEST_F(NotificationSchedulerTest, DamagedRecordsAreMovedAsideAndANewFileStarted) {
  // The bad file must be in place before the scheduler exists, and the folder is made by hand
  // because no LocalFileSystem has created it yet.
  std::filesystem::create_directories(dir / "data");
  cardorin::testing::WriteFile(dir / "data/notifications.sqlite",
                               std::vector<uint8_t>(4096, static_cast<uint8_t>('x')));
  AppRun run(dir.path(), clock, log, settings);
  run.scheduler->RegisterChannel(kChannel);
  // Read as local time, start plus five hours is 14:00, four hours ahead of the Berlin clock, so
  // it stays pending.
  run.scheduler->Schedule(Note("fresh", start.AddHours(5)), "default_channel", 7);
  EXPECT_EQ(run.scheduler->Status(7), NotificationStatus::Scheduled);
  EXPECT_TRUE(std::filesystem::exists(dir / "data/notifications.sqlite.corrupt-1"));
  EXPECT_TRUE(Logged(log, "kept the old records as"));
}

TEST_F(NotificationSchedulerTest, PermissionSheetAnswersBySettingOrByTapAndIsRemembered) {
  struct Case {
    const char* setting;
    PermissionStatus answer;
  };
  for (Case c :
       {Case{"granted", PermissionStatus::Allowed}, Case{"denied", PermissionStatus::Denied}}) {
    TempDir fresh;
    // Set returns a text that is empty on success.
    ASSERT_TRUE(settings.Set("notifications_permission", c.setting).empty());
    {
      AppRun run(fresh.path(), clock, log, settings);
      auto request = run.scheduler->RequestPermission();
      EXPECT_EQ(request->Status(), PermissionStatus::RequestPending);
      EXPECT_NE(run.scene.FindPath("SystemPanel/NotificationPermission"), nullptr);
      EXPECT_EQ(run.scene.HitTest({0, -90}), nullptr) << "answering by itself, it lets taps by";
      // About half a second of frames is enough for the sheet to answer by itself and close.
      run.Frames(31, clock);
      EXPECT_EQ(request->Status(), c.answer) << c.setting;
      EXPECT_EQ(run.scene.FindPath("SystemPanel/NotificationPermission"), nullptr);
    }
    // Asked once: a later run answers at once, without a sheet.
    ASSERT_TRUE(settings.Set("notifications_permission", "ask").empty());
    AppRun later(fresh.path(), clock, log, settings);
    EXPECT_EQ(later.scheduler->RequestPermission()->Status(), c.answer);
    EXPECT_EQ(later.scene.FindPath("SystemPanel/NotificationPermission"), nullptr);
  }

  // "ask" waits for the player's tap.
  TempDir asked;
  // The setting is still "ask" from the last round of the loop; the new folder holds no remembered
  // answer.
  AppRun run(asked.path(), clock, log, settings);
  auto request = run.scheduler->RequestPermission();
  EXPECT_NE(run.scene.HitTest({0, 0}), nullptr) << "waiting for the player, it takes the taps";
  // Two seconds, well beyond the 31 frames that sufficed above, show that no answer comes by
  // itself.
  run.Frames(120, clock);
  EXPECT_EQ(request->Status(), PermissionStatus::RequestPending);
  EXPECT_EQ(run.scheduler->RequestPermission(), request) << "one sheet, one request";
  Node* allow =
      run.scene.FindPath("SystemPanel/NotificationPermission/Permission Panel/Allow Button");
  ASSERT_NE(allow, nullptr);
  // Pointer events are only queued here; the next frame handles both, which makes one complete
  // tap. The position is read beforehand, while the button still exists.
  run.scene.QueuePointer({PointerPhase::Down, allow->WorldPosition()});
  run.scene.QueuePointer({PointerPhase::Up, allow->WorldPosition()});
  run.Frames(1, clock);
  EXPECT_EQ(request->Status(), PermissionStatus::Allowed);
}

TEST_F(NotificationSchedulerTest, WithoutPermissionADueNotificationIsDroppedNotShown) {
  ASSERT_TRUE(settings.Set("notifications_permission", "denied").empty());
  AppRun run(dir.path(), clock, log, settings);
  run.scheduler->RequestPermission();
  // Lets the sheet give its "denied" answer before anything is scheduled.
  run.Frames(31, clock);
  run.scheduler->RegisterChannel(kChannel);
  run.scheduler->Schedule(Note("quiet", clock.LocalNow().AddSeconds(1)), "default_channel", 24);
  // 61 frames pass the one-second fire time. The record is then gone, so the status is Unknown and
  // neither Scheduled nor Delivered.
  run.Frames(61, clock);
  EXPECT_EQ(run.scheduler->Status(24), NotificationStatus::Unknown);
  EXPECT_FALSE(Logged(log, "Notification 24 delivered"));
}

}  // namespace
