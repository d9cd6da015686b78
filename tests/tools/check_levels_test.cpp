// rookery-check over files, the game's own levels passing it, each level
// played to a win by its script in tests/tools/levels, and a restart in the
// middle of a portal jump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SceneLoader.h"
#include "game/hero/Controll.h"
#include "support/TempDir.h"
#include "tools/check/Check.h"
#include "tools/run/Runner.h"
#include "tools/run/Script.h"

namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string(ROOKERY_SOURCE_DIR) + "/content";
const fs::path kLevels = fs::path(kContent) / "levels";
const fs::path kScripts = fs::path(ROOKERY_SOURCE_DIR) / "tests" / "tools" / "levels";

// The temporary stream closes at the end of its statement, so the text is on disk before the path
// is returned.
std::string Write(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
  return path.string();
}

TEST(CheckCommand, ReportsEveryFileAndFails) {
  rookery_test::TempDir dir;
  const std::string good = Write(dir.path() / "good.txt", "board\nH . E1\n");
  const std::string bad = Write(dir.path() / "bad.txt", "hero x\nboard\nH z\n");
  std::ostringstream out;
  EXPECT_EQ(check::CheckFiles({good, bad, (dir.path() / "none.txt").string()}, kContent, out), 1);
  EXPECT_EQ(out.str(),
            bad + ":1:6: bad header value: hero takes a whole number from 0 up, found 'x'\n" + bad +
                ":3:3: unknown legend character 'z'\n" + (dir.path() / "none.txt").string() +
                ": cannot open the file\n");
}

TEST(CheckCommand, SoundFilesPass) {
  rookery_test::TempDir dir;
  const std::string good = Write(dir.path() / "good.txt", "board\nH . E1\n");
  std::ostringstream out;
  EXPECT_EQ(check::CheckFiles({good}, kContent, out), 0);
  EXPECT_EQ(out.str(), "");
}

// The content's string tables are checked with the levels, and a level's
// hint must be one of their keys. The shipped tables with the tests' fourth
// language pass; a table with a repeated key, or a hint no table has, does not.
TEST(CheckCommand, ChecksTheStringTablesAndTheHintsAgainstThem) {
  std::ostringstream out;
  rookery_test::TempDir four;
  fs::copy(fs::path(kContent) / "strings", four.path() / "strings");
  fs::copy(fs::path(ROOKERY_SOURCE_DIR) / "tests/game/languages", four.path(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(fs::exists(four.path() / "strings" / "de.json"));
  EXPECT_EQ(check::CheckFiles({}, four.path().string(), out), 0) << out.str();

  rookery_test::TempDir dir;
  fs::create_directories(dir.path() / "strings");
  Write(dir.path() / "languages.json",
        R"({"default": "aa", "fallback": "aa", "languages": [{"name": "aa", "face": "F"}]})");
  Write(dir.path() / "strings" / "aa.json", "{\"tips1\": \"A\",\n \"tips1\": \"B\"}");
  const std::string hinted = Write(dir.path() / "hinted.txt", "hint tips2\nboard\nH . E1\n");
  EXPECT_EQ(check::CheckFiles({hinted}, dir.path().string(), out), 1);
  EXPECT_EQ(out.str(),
            dir.path().string() + "/strings/aa.json:2:2: the key 'tips1' is written twice\n");
  out.str("");
  Write(dir.path() / "strings" / "aa.json", R"({"tips1": "A"})");
  EXPECT_EQ(check::CheckFiles({hinted}, dir.path().string(), out), 1);
  EXPECT_EQ(out.str(), hinted + ":1:1: hint key 'tips2' is not a key of the string tables\n");
}

// A long one-line file is refused by its size before it is read or parsed.
TEST(CheckCommand, RefusesAFileOverAMegabyte) {
  rookery_test::TempDir dir;
  const std::string big = Write(dir.path() / "big.txt", std::string(30 << 20, 'H'));
  std::ostringstream out;
  EXPECT_EQ(check::CheckFiles({big}, kContent, out), 1);
  EXPECT_EQ(out.str(),
            big + ": the file is larger than 1048576 bytes; a level file is far smaller\n");
}

std::vector<std::string> GameLevels() {
  std::vector<std::string> files;
  // Directory order is unspecified, so callers must not depend on the order of the result.
  for (const auto& e : fs::directory_iterator(kLevels)) {
    if (e.path().extension() == ".txt") files.push_back(e.path().string());
  }
  return files;
}

TEST(GameLevels, AllPassTheCheck) {
  std::ostringstream out;
  const auto files = GameLevels();
  ASSERT_GE(files.size(), 5u);
  EXPECT_EQ(check::CheckFiles(files, kContent, out), 0) << out.str();
}

// Plays a level from a fresh installation's progress with the script `script`.
nlohmann::json Play(int level, const std::string& script) {
  run::Options options;
  options.prefsSeed = {{"firstStart", 1}, {"level", level}, {"curSkin", 1}, {"score", 0}};
  run::Runner runner(options);
  // EXPECT is used because an ASSERT can return from void functions only, and this one returns the
  // trace.
  EXPECT_TRUE(runner.Load(std::to_string(level))) << runner.Error();
  runner.Run(run::ParseScript(script, "script"));
  return runner.Trace();
}

class LevelScriptTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelScriptTest, ScriptWinsTheLevel) {
  const int level = GetParam();
  const fs::path script = kScripts / (std::to_string(level) + ".run");
  const nlohmann::json trace = Play(level, eng::ReadTextFile(script.string()));
  // Winning level 4, for example, must end in scene 5 with level 5 saved and isSkip4 set to 1.
  EXPECT_EQ(trace["final"]["scene"], std::to_string(level + 1));
  EXPECT_EQ(trace["final"]["prefs"]["level"], level + 1);
  EXPECT_EQ(trace["final"]["prefs"]["isSkip" + std::to_string(level)], 1);
  EXPECT_EQ(trace["final"]["errors"], 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScriptTest, ::testing::Values(1, 2, 3, 4, 5));

TEST(GameLevels, SwordLevelIsLostWithoutTheSword) {
  // Level 4: straight down onto the skeleton, one level above the hero.
  const nlohmann::json trace = Play(4, "wait 0.6\nswipe down\nwait 4\n");
  bool defeated = false;
  for (const auto& frame : trace["frames"]) {
    // Events without a sound yield the empty default, so the search passes over them and does not
    // throw.
    for (const auto& e : frame["events"]) defeated = defeated || e.value("sound", "") == "s_defeat";
  }
  EXPECT_TRUE(defeated);
  EXPECT_EQ(trace["final"]["scene"], "4");
  EXPECT_EQ(trace["final"]["prefs"]["level"], 4);
}

// Level 73: the first five swipes of its solution send the barrel into the
// portal; a restart while it is inside unloads the scene, and the barrel's
// OnDestroy gives the hero his steering back as the scene goes.
TEST(GameLevels, ARestartWhileTheBarrelIsInThePortalReloadsTheLevel) {
  run::Options options;
  options.prefsSeed = {{"firstStart", 1}, {"level", 73}, {"curSkin", 1}, {"score", 0}};
  run::Runner runner(options);
  ASSERT_TRUE(runner.Load("73")) << runner.Error();
  runner.Run(
      run::ParseScript("swipe up\nframes 12\nswipe left\nframes 6\nswipe left\nframes 3\n"
                       "swipe down\nframes 13\nswipe down\nframes 20\n",
                       "level 73"));
  const auto* hero = runner.World().FindObjectOfType<game::Controll>();
  ASSERT_NE(hero, nullptr);
  ASSERT_GT(hero->portalRoutines, 0) << "the swipes no longer send the barrel into the portal";
  const size_t loads = runner.SceneLoads();
  runner.Run(run::ParseScript("tap b_restart\nuntil-scene 73 10\nframes 30\n", "restart"));
  EXPECT_EQ(runner.SceneLoads(), loads + 1);
  EXPECT_EQ(runner.World().CurrentScene(), "73");
  EXPECT_EQ(runner.ErrorLines(), 0);
}

TEST(GameLevels, OnePastTheLastLevelSaysDone) {
  run::Options options;
  options.prefsSeed = {{"firstStart", 1}, {"level", 5}, {"curSkin", 1}};
  run::Runner runner(options);
  // Loading a number beyond the levels must succeed, so that the button tapped below can lead to
  // the Level scene.
  ASSERT_TRUE(runner.Load("121")) << runner.Error();
  runner.Run(run::ParseScript("frames 2\ntap b_select\nframes 2\n", "script"));
  EXPECT_EQ(runner.Trace()["final"]["scene"], "Level");
}

}  // namespace
