// What a hostile input or a hostile file system must not achieve: an address
// other than http(s) reaching the system, a scene name that becomes a path, or
// a save file that others can read or that writes through a planted link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/platform/Settings.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Counts what reaches the system's launcher.
class LaunchRecorder : public eng::Platform {
 public:
  // Holds the addresses OpenUrl let through, in call order; a refused one leaves no entry.
  std::vector<std::string> launched;

 protected:
  // Stands in for the system's launcher, so the test opens nothing; OpenUrl has to do the refusing
  // before it gets here.
  void Launch(const std::string& url) override { launched.push_back(url); }
};

TEST(SecurityAddresses, OnlyHttpAndHttpsReachTheLauncher) {
  // A look at the prefix alone would pass the last four, which lack a host or hold a quote, and
  // the two with a newline or an inner space.
  const char* refused[] = {"file:///etc/passwd",
                           "javascript:alert(1)",
                           "intent://x#Intent;end",
                           "market://details?id=x",
                           "https://x.org\n--x",
                           "https://x.org a",
                           "//x.org",
                           " https://x.org",
                           "https://",
                           "http:///etc/passwd",
                           "https://x.org\"y",
                           "https://x.org'y"};
  eng::LogCapture log;
  LaunchRecorder platform;
  for (const char* url : refused) platform.OpenUrl(url);
  EXPECT_TRUE(platform.launched.empty());
  // One error for each refusal: 12 addresses, 12 errors. A silent refusal fails here, and so does
  // one reported twice.
  EXPECT_EQ(log.ErrorCount(), static_cast<int>(std::size(refused)));

  // A store page, once the game has one, is an address like any other.
  setenv("ROOKERY_STORE_URL", "https://example.org/store/rookery", 1);
  platform.OpenUrl(game::settings::StorePageUrl());
  EXPECT_EQ(platform.launched, std::vector<std::string>{"https://example.org/store/rookery"});
  // The environment belongs to the whole process, so a variable left set would reach later tests
  // in the same run.
  unsetenv("ROOKERY_STORE_URL");
}

TEST(SecurityScenes, OnlyRegisteredNamesAndLevelNumbersLoad) {
  eng::World world;
  game::SetUpWorld(world, game::DefaultContentRoot());
  // Besides paths and file names, these are spellings a lenient number parser takes: strtol reads
  // "01", "+1" and " 1" as 1, and strtod reads "1e2" as 100.
  const char* refused[] = {"../scenes/Start",
                           "scenes/Start",
                           "Start.json",
                           "/etc/passwd",
                           "levels/1",
                           "1.txt",
                           "01",
                           "+1",
                           " 1",
                           "1 ",
                           "1e2",
                           "0x1",
                           "-1",
                           "1/../2",
                           "",
                           "start"};
  for (const char* name : refused) {
    EXPECT_FALSE(world.Scenes().Lookup(name)) << "'" << name << "'";
  }
  eng::LogCapture log;
  EXPECT_FALSE(world.LoadScene("../scenes/Start"));
  EXPECT_TRUE(log.Contains("unknown scene '../scenes/Start'"));
  // The counterpart of the loop: a Lookup that refused every name would pass all the checks above.
  EXPECT_TRUE(world.Scenes().Lookup(game::kStartScene));
  EXPECT_TRUE(world.Scenes().Lookup("1"));
}

class SecuritySaves : public ::testing::Test {
 protected:
  // Uses lstat, not stat, so a link is judged itself and not its target. The mask drops the file
  // type bits; if lstat fails, the failure is recorded and the mode comes back as 0.
  unsigned Mode(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
  }
  // A file that cannot be opened reads as an empty string, with no failure recorded here.
  std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  rookery_test::TempDir dir_;
  // Built from dir_, so it must stay declared after it.
  fs::path file_ = dir_.path() / "preferences.json";
};

TEST_F(SecuritySaves, PrivateEvenUnderAnOpenUmask) {
  // With a umask of 0 the modes seen are those the store asked for; under 077 a careless 0666
  // would also end as 0600 and pass. The umask is process-wide, so it is put back before the
  // checks.
  const mode_t previous = umask(0);
  {
    eng::Preferences store(eng::MakeFileBackend((dir_.path() / "new/preferences.json").string()));
    store.SetInt("level", 3);
  }
  umask(previous);
  EXPECT_EQ(Mode(dir_.path() / "new/preferences.json"), 0600u);
  EXPECT_EQ(Mode(dir_.path() / "new"), 0700u);
}

TEST_F(SecuritySaves, APlantedLinkIsReplacedNotWrittenThrough) {
  const fs::path victim = dir_.path() / "victim.txt";
  std::ofstream(victim) << "keep me";
  // Both names are planted, so a store that writes a temporary file first and one that writes
  // directly are each put to the test.
  fs::create_symlink(victim, file_.string() + ".tmp");
  fs::create_symlink(victim, file_);
  {
    eng::LogCapture log;  // the link holds no preferences: reported, not fatal
    eng::Preferences store(eng::MakeFileBackend(file_.string()));
    store.SetInt("level", 4);
    // Written while log is still capturing, as the message is looked for inside this block.
    store.Flush();
    EXPECT_TRUE(log.Contains("left as it is and the link replaced"));
  }
  EXPECT_EQ(Read(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(file_));
  EXPECT_EQ(Mode(file_), 0600u);
  EXPECT_NE(Read(file_).find("\"level\": 4"), std::string::npos);
}

}  // namespace
