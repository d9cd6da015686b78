// The desktop notification service: the pending file (mode 0600, kept across
// runs, damaged files kept aside, a later version's entries kept), due
// notifications shown once, off the caller's thread, and dropped, a systemd
// user timer per reminder, and notify-send (within a time limit) and
// systemctl run without a shell.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "frontends/desktop/DesktopNotifications.h"
#include "frontends/desktop/Programs.h"
#include "frontends/desktop/ReminderTimers.h"
#include "support/TempDir.h"

namespace {

using rookery::desktop::DesktopNotifications;
using std::chrono::hours;

// A fixed instant, 2027-01-15 08:00:00 UTC, so that due times and written dates do not depend on
// when the tests run.
const eng::TimePoint kNow{std::chrono::seconds(1'800'000'000)};

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison with
// expected text instead of throwing.
std::string ReadAll(const std::filesystem::path &p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class NotifyDesktop : public testing::Test {
 protected:
  std::string File() const { return (dir.path() / "data" / "notifications.json").string(); }
  DesktopNotifications Open(rookery::desktop::ReminderTimers *timers = nullptr) {
    return DesktopNotifications(File(), timers);
  }
  // Takes what is due at `now` from `service`, notes it as shown and says how
  // many that were.
  size_t ShowDue(DesktopNotifications &&service, eng::TimePoint now) {
    return ShowDue(service, now);
  }
  size_t ShowDue(DesktopNotifications &service, eng::TimePoint now) {
    const std::vector<eng::ScheduledNotification> due = service.TakeDue(now);
    for (const eng::ScheduledNotification &n : due) shown.push_back(n.title + "|" + n.text);
    return due.size();
  }
  rookery_test::TempDir dir;
  std::vector<std::string> shown;
};

TEST_F(NotifyDesktop, PendingRemindersOutliveTheRunInAPrivateFile) {
  int32_t first = 0;
  {
    DesktopNotifications service = Open();
    eng::NotificationChannel channel;
    channel.id = "channel_id";
    channel.importance = 4;
    service.RegisterChannel(channel);
    first = service.Schedule("WE MISS YOU", "Return to game = (", kNow + hours(24), "channel_id");
    const int32_t second = service.Schedule("T2", "D2", kNow + hours(100), "channel_id");
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
  }
  struct stat status {};
  ASSERT_EQ(stat(File().c_str(), &status), 0);
  // The mask drops the file type bits that st_mode also carries and leaves the permissions.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // No temporary file may be left beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(File() + ".tmp"));

  DesktopNotifications again = Open();
  ASSERT_EQ(again.Pending().size(), 2u);
  EXPECT_EQ(again.Pending()[0].title, "WE MISS YOU");
  EXPECT_EQ(again.Pending()[0].fireTime, kNow + hours(24));
  EXPECT_EQ(again.Channels().at("channel_id").importance, 4);
  again.Cancel(first);
  again.Cancel(12345);  // not pending: nothing happens
  // The first reminder has been cancelled, yet its identifier must not come back: a timer or
  // caller still holding the old number would otherwise reach the wrong reminder.
  const int32_t third = again.Schedule("T3", "D3", kNow, "channel_id");
  EXPECT_GT(third, first);  // identifiers are not handed out twice
  // Three were scheduled and one cancelled, which leaves two. The service above is still alive, so
  // this also shows that changes reach the file at once and not on destruction.
  EXPECT_EQ(Open().Pending().size(), 2u);
}

TEST_F(NotifyDesktop, DueRemindersAreShownOnceAndDropped) {
  {
    DesktopNotifications service = Open();
    service.Schedule("soon", "a", kNow + hours(24), "channel_id");
    service.Schedule("later", "b", kNow + hours(100), "channel_id");
  }
  EXPECT_EQ(ShowDue(Open(), kNow + hours(23)), 0u);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(ShowDue(Open(), kNow + hours(24)), 1u);
  EXPECT_EQ(shown, std::vector<std::string>{"soon|a"});
  DesktopNotifications after = Open();
  ASSERT_EQ(after.Pending().size(), 1u);
  EXPECT_EQ(after.Pending()[0].title, "later");
  EXPECT_EQ(ShowDue(after, kNow + hours(200)), 1u);
  EXPECT_EQ(Open().Pending().size(), 0u);
}

TEST_F(NotifyDesktop, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
  std::filesystem::create_directories(dir.path() / "data");
  { std::ofstream(File()) << "{\"pending\": [ {\"id\": 3, "; }
  // The capture has to stand before the service is opened, because the damage is reported while
  // the file is loaded.
  eng::LogCapture log;
  DesktopNotifications service = Open();
  EXPECT_TRUE(service.Pending().empty());
  EXPECT_TRUE(log.Contains(File()));
  EXPECT_TRUE(std::filesystem::exists(File() + ".bad-1"));
  // The copy set aside keeps the damaged bytes unchanged, so whatever it held can still be
  // recovered by hand.
  EXPECT_EQ(ReadAll(File() + ".bad-1"), "{\"pending\": [ {\"id\": 3, ");
}

TEST_F(NotifyDesktop, ABadEntryIsSkippedAndNamed) {
  std::filesystem::create_directories(dir.path() / "data");
  {
    std::ofstream(File()) << R"({"nextId": 5, "pending": [
      {"id": 3, "channel": "channel_id", "title": "ok", "text": "t", "fireTime": 10},
      {"id": "x"}]})";
  }
  eng::LogCapture log;
  DesktopNotifications service = Open();
  ASSERT_EQ(service.Pending().size(), 1u);
  // The index counts from zero, so the second entry is named.
  EXPECT_TRUE(log.Contains("pending[1]"));
  // The number comes from the stored nextId, not from the highest identifier present, which would
  // give 4.
  EXPECT_EQ(service.Schedule("n", "t", kNow, "channel_id"), 5);
}

// A file from a later version keeps what this one does not know through
// every save: entries, fields of a channel or a reminder, whole entries it
// cannot read. A cancelled reminder takes its own fields with it.
TEST_F(NotifyDesktop, WhatALaterVersionWroteSurvivesTheSaves) {
  std::filesystem::create_directories(dir.path() / "data");
  {
    std::ofstream(File()) << R"({"nextId": 9, "quietHours": [22, 7],
      "channels": {"channel_id": {"id": "channel_id", "importance": 4, "sound": "bell"},
                   "later": {"id": 5}},
      "pending": [
        {"id": 3, "channel": "channel_id", "title": "a", "text": "t", "fireTime": 1900000000,
         "icon": "knight"},
        {"id": 4, "channel": "channel_id", "title": "b", "text": "t", "fireTime": 1900000000,
         "icon": "princess"},
        {"kind": "streak", "days": 3}]})";
  }
  const nlohmann::json entry = {{"kind", "streak"}, {"days", 3}};
  {
    const eng::LogCapture quiet;
    DesktopNotifications service = Open();
    ASSERT_EQ(service.Pending().size(), 2u);
    eng::NotificationChannel channel;
    channel.id = "channel_id";
    channel.importance = 3;
    service.RegisterChannel(channel);
    service.Cancel(4);
    service.Schedule("c", "t", kNow, "channel_id");
  }
  const nlohmann::json saved = nlohmann::json::parse(ReadAll(File()));
  EXPECT_EQ(saved["quietHours"], nlohmann::json::array({22, 7}));
  EXPECT_EQ(saved["channels"]["channel_id"]["sound"], "bell");
  EXPECT_EQ(saved["channels"]["channel_id"]["importance"], 3);
  EXPECT_EQ(saved["channels"]["later"], nlohmann::json({{"id", 5}}));
  ASSERT_EQ(saved["pending"].size(), 3u) << saved.dump();
  EXPECT_EQ(saved["pending"][0]["icon"], "knight");
  EXPECT_FALSE(saved["pending"][1].contains("icon")) << "the new reminder takes no old fields";
  EXPECT_EQ(saved["pending"][2], entry);
}

// A save that keeps failing (a folder that cannot be written) is told once,
// and as what it is.
TEST_F(NotifyDesktop, AFailingSaveIsReportedOnceAsReminders) {
  std::ofstream(dir.path() / "data") << "a file where the folder should be";
  eng::LogCapture log;
  DesktopNotifications service = Open();
  eng::NotificationChannel channel;
  channel.id = "channel_id";
  service.RegisterChannel(channel);
  service.Schedule("a", "b", kNow + hours(24), "channel_id");
  service.Schedule("c", "d", kNow + hours(100), "channel_id");
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains(File() + ": cannot save reminders"));
  EXPECT_EQ(service.Pending().size(), 2u);
}

// The reminders due at start are shown on a worker, one after another: the
// caller goes on (to the window's frames) while one is still being shown.
TEST(ReminderDelivery, ShowsOnAWorkerWhileTheCallerGoesOn) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::mutex mutex;
  std::vector<std::string> shown;
  std::vector<eng::ScheduledNotification> due(2);
  due[0].title = "first";
  due[1].title = "second";
  rookery::desktop::ReminderDelivery delivery(
      due, [&](const std::string &title, const std::string &) {
        released.wait();  // a notification service that does not answer yet
        const std::lock_guard<std::mutex> lock(mutex);
        shown.push_back(title);
        return true;
      });
  {
    const std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(shown.empty());
  }
  release.set_value();
  delivery.Wait();
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

// A stand-in for the timers: what was asked, and which timers stand.
class RecordedTimers : public rookery::desktop::ReminderTimers {
 public:
  // Keeps both the order of requests and the fire time now standing for the identifier.
  void Create(int32_t id, eng::TimePoint fireTime) override {
    calls.push_back("create " + std::to_string(id));
    standing[id] = fireTime;
  }
  void Remove(int32_t id) override {
    calls.push_back("remove " + std::to_string(id));
    standing.erase(id);
  }
  // The answer comes from the standing map, so a test can erase an entry there to play a timer
  // that was lost, without adding a remove to the calls.
  bool Has(int32_t id) const override { return standing.count(id) != 0; }
  std::vector<std::string> calls;
  std::map<int32_t, eng::TimePoint> standing;
};

TEST_F(NotifyDesktop, WithTimersEachReminderGetsOneUntilCancelled) {
  RecordedTimers timers;
  {
    DesktopNotifications service = Open(&timers);
    const int32_t first = service.Schedule("a", "b", kNow + hours(24), "channel_id");
    service.Schedule("c", "d", kNow + hours(100), "channel_id");
    service.Cancel(first);
    service.Cancel(first);  // no longer pending: its timer is not asked for twice
  }
  // Identifiers start at 1 in a new file, so the calls can be written out in full.
  EXPECT_EQ(timers.calls, (std::vector<std::string>{"create 1", "create 2", "remove 1"}));
  EXPECT_EQ(timers.standing.at(2), kNow + hours(100));
  ASSERT_EQ(Open().Pending().size(), 1u);
  // The flag is part of the saved entry: the next start needs it to tell a reminder handed to a
  // timer from one it must show itself.
  EXPECT_TRUE(Open().Pending()[0].timer);  // kept in the file for the next start
}

// At start-up a due reminder whose timer stands was shown by it and is only
// dropped; one without a timer (never set, or set where systemd was missing)
// is shown then.
TEST_F(NotifyDesktop, AtStartUpOnlyDueRemindersWithoutATimerAreShown) {
  RecordedTimers timers;
  Open().Schedule("untimed", "a", kNow + hours(1), "channel_id");
  {
    DesktopNotifications service = Open(&timers);
    service.Schedule("timed", "b", kNow + hours(2), "channel_id");
    service.Schedule("lost timer", "c", kNow + hours(3), "channel_id");
    service.Schedule("later", "d", kNow + hours(100), "channel_id");
  }
  timers.standing.erase(3);  // its timer could not be set
  timers.calls.clear();
  DesktopNotifications service = Open(&timers);
  EXPECT_EQ(ShowDue(service, kNow + hours(24)), 2u);
  EXPECT_EQ(shown, (std::vector<std::string>{"untimed|a", "lost timer|c"}));
  EXPECT_EQ(timers.calls, std::vector<std::string>{"remove 2"});
  ASSERT_EQ(service.Pending().size(), 1u);
  EXPECT_EQ(service.Pending()[0].title, "later");
  // Without a user systemd this time, a timed reminder falls back to start-up.
  EXPECT_EQ(ShowDue(Open(), kNow + hours(200)), 1u);
  EXPECT_EQ(shown.back(), "later|d");
}

TEST_F(NotifyDesktop, AReminderTimerShowsItsOwnReminderAndLeavesTheFile) {
  {
    DesktopNotifications service = Open();
    service.Schedule("first", "a", kNow, "channel_id");
    service.Schedule("second", "b", kNow, "channel_id");
  }
  const std::string before = ReadAll(File());
  const auto show = [this](const std::string &title, const std::string &text) {
    shown.push_back(title + "|" + text);
    return true;
  };
  // Both reminders share a fire time, so the identifier alone must pick the second.
  EXPECT_TRUE(rookery::desktop::ShowReminder(File(), 2, show));
  EXPECT_FALSE(rookery::desktop::ShowReminder(File(), 9, show));  // cancelled meanwhile
  EXPECT_FALSE(rookery::desktop::ShowReminder(File() + ".missing", 1, show));
  EXPECT_EQ(shown, std::vector<std::string>{"second|b"});
  // Showing a reminder leaves its entry in place; the next start drops it in DeliverDue. The
  // timer's process therefore does not write to a file that a running game may be saving.
  EXPECT_EQ(ReadAll(File()), before);
}

// Damaged files of every kind: the service starts, names the file and what
// was wrong, and never shows a reminder early.
struct DamagedFile {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char *name;
  std::string document;
  // A fragment the log must contain, enough to tell which field or limit was at fault.
  const char *logged;
  // How many entries must survive: one bad field or entry must not cost the sound ones beside it.
  size_t pending;
};

class NotifyDamaged : public NotifyDesktop, public testing::WithParamInterface<DamagedFile> {};

TEST_P(NotifyDamaged, TheServiceStartsAndNamesTheFile) {
  std::filesystem::create_directories(dir.path() / "data");
  { std::ofstream(File()) << GetParam().document; }
  eng::LogCapture log;
  DesktopNotifications service = Open();
  EXPECT_TRUE(log.Contains(File())) << log.Lines().size();
  EXPECT_TRUE(log.Contains(GetParam().logged));
  EXPECT_EQ(service.Pending().size(), GetParam().pending);
  EXPECT_EQ(ShowDue(service, kNow), 0u);
  EXPECT_GE(service.Schedule("n", "t", kNow, "channel_id"), 1);
}

// A sound entry placed beside damaged data, to check that it is kept.
const std::string kEntry =
    R"({"id": 3, "channel": "c", "title": "ok", "text": "t", "fireTime": 1900000000})";

// The cases cover wrong types, numbers no integer can hold (1e300), nesting of 500,000 lists, and
// a well-formed file of over 2 MiB that is refused for its size. For fire times, a clock counting
// 64-bit nanoseconds ends near 9223372036 seconds: 9779817600 lies just past that, though it fits
// a 64-bit number of seconds, so the range has to be checked before converting.
INSTANTIATE_TEST_SUITE_P(
    Files, NotifyDamaged,
    testing::Values(DamagedFile{"NextIdText", R"({"nextId": "x"})", "nextId", 0},
                    DamagedFile{"NextIdFloat", R"({"nextId": 1e300, "pending": [)" + kEntry + "]}",
                                "nextId", 1},
                    DamagedFile{"DeepPending", R"({"pending": )" + std::string(500'000, '[') + "}",
                                "nested deeper", 0},
                    DamagedFile{"HugeFile",
                                R"({"pending": [], "x": ")" + std::string(2 << 20, 'x') + R"("})",
                                "bytes", 0},
                    DamagedFile{"FireTimeBeyondTheClock",
                                R"({"pending": [{"id": 3, "channel": "c", "title": "t",)"
                                R"( "text": "t", "fireTime": 9223372036854775807}, )" +
                                    kEntry + "]}",
                                "fireTime", 1},
                    DamagedFile{"FireTimeJustPastTheClock",
                                R"({"pending": [{"id": 3, "channel": "c", "title": "t",)"
                                R"( "text": "t", "fireTime": 9779817600}, )" +
                                    kEntry + "]}",
                                "fireTime", 1},
                    DamagedFile{"FireTimeFloat",
                                R"({"pending": [{"id": 3, "channel": "c", "title": "t",)"
                                R"( "text": "t", "fireTime": 1e300}]})",
                                "fireTime", 0},
                    DamagedFile{"PendingNotAList", R"({"pending": {"a": 1}})", "pending", 0},
                    DamagedFile{"ChannelFields",
                                R"({"channels": {"c": {"id": "c", "importance": 1e300},)"
                                R"( "d": 7, "e": {"id": "e", "vibrationPattern": [1.5]}}})",
                                "channels.e", 0}),
    [](const testing::TestParamInfo<DamagedFile> &info) { return info.param.name; });

// Stand-in programs on the PATH (and nothing else there): each appends its
// arguments, one a line, to NAME.args and exits with the status it was given.
class FakePrograms : public testing::Test {
 protected:
  void SetUp() override {
    const char *path = std::getenv("PATH");
    // The value is copied before setenv, which may invalidate the pointer getenv returned. An
    // unset PATH is remembered as empty.
    oldPath = path ? path : "";
    // With the temporary folder as the whole PATH, a program that was not installed here is truly
    // missing, whatever the machine has. The scripts still run because they name /bin/sh in full.
    setenv("PATH", dir.path().c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }
  // Arguments are appended, so several runs add up in one file. Installing the same name again
  // replaces the script and its exit status but keeps the arguments recorded so far.
  void InstallFake(const std::string &name, int exitCode) {
    const auto script = dir.path() / name;
    // The stream is a temporary that closes at the end of the statement; Linux refuses to execute
    // a file still open for writing.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                          << Args(name).string() << "'\nexit " << exitCode << "\n";
    // A new file has no execute permission, and without it the program could not be started.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  std::filesystem::path Args(const std::string &name) const {
    return dir.path() / (name + ".args");
  }
  rookery_test::TempDir dir;
  std::string oldPath;
};

using NotifySendProgram = FakePrograms;

TEST_F(NotifySendProgram, PassesTitleAndTextAsArgumentsWithoutAShell) {
  InstallFake("notify-send", 0);
  EXPECT_TRUE(rookery::desktop::NotifySend("-t 0; echo hi", "$(reboot) `x` \"q\""));
  // The double dash ends the options, so a title beginning with a dash is still taken as a title.
  // Each argument fills one line, which shows that spaces, semicolons, $( ) and quotes arrived
  // whole and unexpanded.
  EXPECT_EQ(ReadAll(Args("notify-send")),
            "--app-name=Rookery\n--\n-t 0; echo hi\n$(reboot) `x` \"q\"\n");
}

// A notification service that never answers: notify-send is stopped at its
// limit and counts as failed.
TEST_F(NotifySendProgram, AHangingNotifySendIsStoppedAtItsLimit) {
  const auto script = dir.path() / "notify-send";
  std::ofstream(script) << "#!/bin/sh\necho $$ > '" << Args("notify-send").string()
                        << "'\nexec sleep 60\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  EXPECT_FALSE(rookery::desktop::NotifySend("a", "b", std::chrono::milliseconds(1000)));
  const pid_t pid = std::stoi(ReadAll(Args("notify-send")));
  EXPECT_NE(kill(pid, 0), 0) << "the hanging notify-send is gone";
}

TEST_F(NotifySendProgram, MissingOrFailingNotifySendReportsFalse) {
  // With nothing installed yet, this is the missing program; the second call finds one that exits
  // with 1. Callers get the same false for both.
  EXPECT_FALSE(rookery::desktop::NotifySend("a", "b"));
  InstallFake("notify-send", 1);
  EXPECT_FALSE(rookery::desktop::NotifySend("a", "b"));
}

// The systemd timers, against a stand-in systemctl.
class SystemdTimerUnits : public FakePrograms {
 protected:
  std::filesystem::path Units() const { return dir.path() / "units"; }
  // A missing unit file comes back as empty text, so the searches in it fail and print nothing.
  std::string Unit(const rookery::desktop::SystemdTimers &timers, int32_t id,
                   const char *suffix) const {
    return ReadAll(Units() / (timers.UnitName(id) + suffix));
  }
  // This path is written into the units as text; the timer tests do not create the file.
  std::string Pending() const { return (dir.path() / "data" / "notifications.json").string(); }
};

TEST_F(SystemdTimerUnits, ATimerPerReminderRunsTheGameWithItsIdentifier) {
  InstallFake("systemctl", 0);
  // The space in the folder name checks that the program's path is quoted in the service unit.
  const std::string program = (dir.path() / "my games" / "rookery").string();
  {
    rookery::desktop::SystemdTimers timers(Units().string(), program, Pending());
    timers.Create(7, kNow);  // 2027-01-15 08:00:00 UTC
  }
  // A second object over the same folder reads what the first one left.
  const rookery::desktop::SystemdTimers timers(Units().string(), program, Pending());
  const std::string name = timers.UnitName(7);
  // The timer unit is enabled and started in a single call. A further call made by the second
  // object would show up here as well.
  EXPECT_EQ(ReadAll(Args("systemctl")), "--user\nenable\n--now\n" + name + ".timer\n");
  const std::string timer = Unit(timers, 7, ".timer");
  // The date is written in UTC with the zone named, so the timer fires at the same instant
  // whatever the local time zone is.
  EXPECT_NE(timer.find("\nOnCalendar=2027-01-15 08:00:00 UTC\n"), std::string::npos) << timer;
  // Persistent makes systemd run a timer at its next activation if it elapsed while the machine
  // was off.
  EXPECT_NE(timer.find("\nPersistent=true\n"), std::string::npos);
  EXPECT_NE(timer.find("\nWantedBy=timers.target\n"), std::string::npos);
  EXPECT_NE(
      Unit(timers, 7, ".service")
          .find("\nExecStart=\"" + program + "\" --remind 7 --reminders \"" + Pending() + "\"\n"),
      std::string::npos)
      << Unit(timers, 7, ".service");
  // This object created nothing itself, so the answer has to come from the unit files in the
  // folder.
  EXPECT_TRUE(timers.Has(7));
  EXPECT_FALSE(timers.Has(8));
}

TEST_F(SystemdTimerUnits, RemovingATimerDisablesItAndDeletesItsUnits) {
  InstallFake("systemctl", 0);
  // The lambda ends the life of the timers object before the results are read and passes out just
  // the unit name.
  const std::string name = [&] {
    rookery::desktop::SystemdTimers timers(Units().string(), "/usr/games/rookery", Pending());
    timers.Create(3, kNow);
    timers.Remove(3);
    timers.Remove(4);  // never set: systemctl is not asked
    return timers.UnitName(3);
  }();
  EXPECT_EQ(ReadAll(Args("systemctl")), "--user\nenable\n--now\n" + name +
                                            ".timer\n--user\ndisable\n--now\n" + name + ".timer\n");
  // With a missing folder is_empty throws, so the folder itself must remain after its last unit is
  // gone.
  EXPECT_TRUE(std::filesystem::is_empty(Units()));
}

TEST_F(SystemdTimerUnits, ATimerSystemdRefusesLeavesNoUnits) {
  InstallFake("systemctl", 1);
  {
    rookery::desktop::SystemdTimers timers(Units().string(), "/usr/games/rookery", Pending());
    timers.Create(3, kNow);
  }
  // The units have to be on disk before systemctl can enable them, so a refusal means deleting
  // them again. A leftover would make Has report a timer that will not fire.
  EXPECT_TRUE(std::filesystem::is_empty(Units()));
}

TEST_F(SystemdTimerUnits, TwoStoresNeverShareAUnit) {
  const rookery::desktop::SystemdTimers a(Units().string(), "/g", "/one/notifications.json");
  const rookery::desktop::SystemdTimers b(Units().string(), "/g", "/two/notifications.json");
  // The same identifier in two stores must give two names, so the path of the pending file takes
  // part in the name. Otherwise one store could replace or remove the other's timer.
  EXPECT_NE(a.UnitName(1), b.UnitName(1));
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(a.UnitName(1).rfind("rookery-reminder-", 0), 0u);
}

TEST_F(SystemdTimerUnits, AvailableOnlyWhereTheUserManagerAnswers) {
  EXPECT_FALSE(rookery::desktop::SystemdTimers::Available());  // no systemctl at all
  InstallFake("systemctl", 1);
  EXPECT_FALSE(rookery::desktop::SystemdTimers::Available());
  InstallFake("systemctl", 0);
  EXPECT_TRUE(rookery::desktop::SystemdTimers::Available());
  // Two runs are recorded, the failing and the succeeding one; the first check found no program to
  // run. Asking for the environment gets an answer from the user manager without changing a unit.
  EXPECT_EQ(ReadAll(Args("systemctl")), "--user\nshow-environment\n--user\nshow-environment\n");
}

// What systemd would expand or unquote in a unit file is escaped; what cannot
// stand in one at all is refused.
TEST(UnitFileArgument, QuotesAndEscapes) {
  // In a unit file % begins a specifier and $ a variable, so both are doubled, while quotes and
  // backslashes get a backslash. Spaces and semicolons need no more than the surrounding quotes. A
  // newline would end the line and let the rest be read as a further setting, so control
  // characters such as newline and tab give an empty result, which a caller can tell from a
  // written argument because that has at least its two quotes.
  const std::pair<std::string, std::string> cases[] = {
      {"/usr/games/rookery", "\"/usr/games/rookery\""},
      {"/my games/a;b", "\"/my games/a;b\""},
      {"/%h/$HOME/${X}", "\"/%%h/$$HOME/$${X}\""},
      {"/a\"b\\c", "\"/a\\\"b\\\\c\""},
      {"/a\nExecStart=/bin/evil", ""},
      {std::string("/a\tb"), ""},
  };
  for (const auto &[argument, written] : cases) {
    EXPECT_EQ(rookery::desktop::UnitFileArgument(argument), written) << argument;
  }
}

}  // namespace
