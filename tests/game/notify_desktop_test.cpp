// The desktop notification service: the pending file (mode 0600, kept across
// runs, damaged files kept aside), due notifications shown once and dropped,
// and notify-send run without a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Notifications.h"
#include "support/TempDir.h"

namespace {

using eng::DesktopNotifications;
using std::chrono::hours;

// Runs the notification service against a file in a temporary directory, and notify-send against a
// script planted on the PATH. The persistence tests let one service go and open another on the
// same file, so what the second one knows has come through that file. Shown notifications land in
// a list held by the fixture, which collects them across several services. The damaged-file tests
// plant a document first, then check the log and the entries that survive. The current time is
// passed in as an argument counted from this fixed moment, so results do not depend on the real
// clock.
const eng::TimePoint kNow{std::chrono::seconds(1'800'000'000)};

// A file that cannot be opened reads as an empty string, so comparing with the expected text also
// fails when the file is absent.
std::string ReadAll(const std::filesystem::path &p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class NotifyDesktop : public testing::Test {
 protected:
  // The data directory does not exist at first: tests that plant a file create it, the others
  // leave that to the service.
  std::string File() const { return (dir.path() / "data" / "notifications.json").string(); }
  DesktopNotifications Open() {
    return DesktopNotifications(File(), [this](const std::string &title, const std::string &text) {
      shown.push_back(title + "|" + text);
      return true;
    });
  }
  rookery_test::TempDir dir;
  std::vector<std::string> shown;
};

TEST_F(NotifyDesktop, PendingRemindersOutliveTheRunInAPrivateFile) {
  int32_t first = 0;
  {
    // The block ends this service before the file is examined, so the checks below see what a
    // finished run leaves behind.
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
  // The struct keyword is needed because stat also names the function called on the next line.
  struct stat status {};
  ASSERT_EQ(stat(File().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(File() + ".tmp"));

  DesktopNotifications again = Open();
  ASSERT_EQ(again.Pending().size(), 2u);
  EXPECT_EQ(again.Pending()[0].title, "WE MISS YOU");
  EXPECT_EQ(again.Pending()[0].fireTime, kNow + hours(24));
  EXPECT_EQ(again.Channels().at("channel_id").importance, 4);
  again.Cancel(first);
  again.Cancel(12345);  // not pending: nothing happens
  const int32_t third = again.Schedule("T3", "D3", kNow, "channel_id");
  EXPECT_GT(third, first);  // identifiers are not handed out twice
  // Two were loaded, one cancelled and one added, which leaves two. The fresh service reads them
  // while the other is still alive, so the changes reach the file without waiting for its
  // destruction.
  EXPECT_EQ(Open().Pending().size(), 2u);
}

TEST_F(NotifyDesktop, DueRemindersAreShownOnceAndDropped) {
  {
    DesktopNotifications service = Open();
    service.Schedule("soon", "a", kNow + hours(24), "channel_id");
    service.Schedule("later", "b", kNow + hours(100), "channel_id");
  }
  EXPECT_EQ(Open().DeliverDue(kNow + hours(23)), 0);
  EXPECT_TRUE(shown.empty());
  // The limit is inclusive: nothing is due at 23 h, and at exactly 24 h the first reminder is.
  EXPECT_EQ(Open().DeliverDue(kNow + hours(24)), 1);
  EXPECT_EQ(shown, std::vector<std::string>{"soon|a"});
  DesktopNotifications after = Open();
  ASSERT_EQ(after.Pending().size(), 1u);
  EXPECT_EQ(after.Pending()[0].title, "later");
  EXPECT_EQ(after.DeliverDue(kNow + hours(200)), 1);
  EXPECT_EQ(Open().Pending().size(), 0u);
}

TEST_F(NotifyDesktop, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
  std::filesystem::create_directories(dir.path() / "data");
  { std::ofstream(File()) << "{\"pending\": [ {\"id\": 3, "; }
  // Capture starts before the service opens, because the damage is logged while the file is
  // loaded.
  eng::LogCapture log;
  DesktopNotifications service = Open();
  EXPECT_TRUE(service.Pending().empty());
  EXPECT_TRUE(log.Contains(File()));
  EXPECT_TRUE(std::filesystem::exists(File() + ".bad-1"));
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
  EXPECT_TRUE(log.Contains("pending[1]"));
  // The bad neighbour does not reset the counter: nextId 5 from the file is the identifier handed
  // out next.
  EXPECT_EQ(service.Schedule("n", "t", kNow, "channel_id"), 5);
}

// Damaged files of every kind: the service starts, names the file and what
// was wrong, and never shows a reminder early.
struct DamagedFile {
  // Becomes the test's name suffix, so it must be unique and hold just letters, digits or
  // underscores, as googletest requires.
  const char *name;
  std::string document;
  const char *logged;
  // How many entries must survive the load; one bad field does not cost the sound entries beside
  // it.
  size_t pending;
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class NotifyDamaged : public NotifyDesktop, public testing::WithParamInterface<DamagedFile> {};

TEST_P(NotifyDamaged, TheServiceStartsAndNamesTheFile) {
  std::filesystem::create_directories(dir.path() / "data");
  { std::ofstream(File()) << GetParam().document; }
  eng::LogCapture log;
  DesktopNotifications service = Open();
  EXPECT_TRUE(log.Contains(File())) << log.Lines().size();
  EXPECT_TRUE(log.Contains(GetParam().logged));
  EXPECT_EQ(service.Pending().size(), GetParam().pending);
  // Guards against a damaged time turning into a past one, which would make its reminder due at
  // once.
  EXPECT_EQ(service.DeliverDue(kNow), 0);
  EXPECT_GE(service.Schedule("n", "t", kNow, "channel_id"), 1);
}

// A sound entry due 100,000,000 seconds after kNow, so it counts as pending but is not delivered
// at kNow.
const std::string kEntry =
    R"({"id": 3, "channel": "c", "title": "ok", "text": "t", "fireTime": 1900000000})";

// The two whole-number fire times are beyond a signed 64-bit count of nanoseconds, which ends near
// 9223372036 seconds. Multiplied without a check, 9779817600 seconds would wrap to a negative
// count, a moment long past, and the reminder would be shown immediately. Entries followed by
// kEntry expect one survivor. The 500,000 brackets test the nesting limit, and the 2 MiB string
// tests the size limit although its pending list is valid.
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

// A stand-in notify-send on the PATH that writes its arguments, one a line.
class NotifySendProgram : public testing::Test {
 protected:
  // The temporary directory replaces the whole PATH, so a notify-send installed on the machine
  // cannot be found and the missing-program case is repeatable.
  void SetUp() override {
    const char *path = std::getenv("PATH");
    oldPath = path ? path : "";
    setenv("PATH", dir.path().c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }
  // The script can rely on nothing from the PATH, hence the absolute /bin/sh and a plain loop with
  // printf. Its exit code is chosen by the test, and it is made executable after writing because a
  // new file is not.
  void InstallFake(int exitCode) {
    const auto script = dir.path() / "notify-send";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << (dir.path() / "args").string() << "'\nexit " << exitCode << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  rookery_test::TempDir dir;
  std::string oldPath;
};

TEST_F(NotifySendProgram, PassesTitleAndTextAsArgumentsWithoutAShell) {
  InstallFake(0);
  // The title starts with a dash, so it must come after the -- argument or it would be read as an
  // option. The shell characters have to arrive unexpanded, each string as one argument.
  EXPECT_TRUE(eng::NotifySend("-t 0; echo hi", "$(reboot) `x` \"q\""));
  EXPECT_EQ(ReadAll(dir.path() / "args"),
            "--app-name=Rookery\n--\n-t 0; echo hi\n$(reboot) `x` \"q\"\n");
}

TEST_F(NotifySendProgram, MissingOrFailingNotifySendReportsFalse) {
  EXPECT_FALSE(eng::NotifySend("a", "b"));
  InstallFake(1);
  EXPECT_FALSE(eng::NotifySend("a", "b"));
}

}  // namespace
