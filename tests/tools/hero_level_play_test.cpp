// A small level played through the headless runner from a swipe script: the
// hero's plan, the phases of the count, the end sequence with its award and
// rating prompt, the saved progress and the next level's scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tools/run/Runner.h"
#include "tools/run/Script.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A wall left of the knight (a slide of length zero), a hole below him that
// he never meets, and a goblin of his own level at the end of the top row.
const char* const kLevel =
    "hero 1\n"
    "decor 0\n"
    "board\n"
    "  #  #  #  #  #  #\n"
    "  #  H  .  .  E1 #\n"
    "  #  _  #  #  #  #\n"
    "  #  #  #  #  #  #\n";

const char* const kNext =
    "hero 1\n"
    "board\n"
    "  #  #  #\n"
    "  #  H  #\n"
    "  #  #  #\n";

class HeroLevelPlay : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path source = ROOKERY_SOURCE_DIR;
    for (const char* dir : {"scenes", "templates", "strings"}) {
      fs::copy(source / "content" / dir, root.path() / dir, fs::copy_options::recursive);
    }
    fs::copy_file(source / "content" / "languages.json", root.path() / "languages.json");
    fs::create_directories(root.path() / "levels");
    std::ofstream(root.path() / "levels" / "7.txt") << kLevel;
    std::ofstream(root.path() / "levels" / "8.txt") << kNext;
  }
  // The values that a watched field took in level 7, in the order it took them.
  static std::vector<Json> Watched(const Json& trace, const std::string& field) {
    std::vector<Json> values;
    for (const Json& frame : trace["frames"]) {
      for (const Json& e : frame["events"]) {
        if (e == Json{{"scene", "8"}}) return values;
        if (e.value("field", "") == field) values.push_back(e["value"]);
      }
    }
    return values;
  }
  static int Count(const Json& trace, const Json& event) {
    int n = 0;
    for (const Json& frame : trace["frames"]) {
      for (const Json& e : frame["events"]) n += e == event;
    }
    return n;
  }
  static int Messages(const Json& trace, const std::string& name) {
    int n = 0;
    for (const Json& frame : trace["frames"]) {
      for (const Json& e : frame["events"]) {
        n += e.contains("message") && e["message"].value("name", "") == name;
      }
    }
    return n;
  }
  rookery_test::TempDir root;
};

TEST_F(HeroLevelPlay, SwipesWinTheLevelAndTheNextOneLoads) {
  run::Options options;
  options.contentRoot = root.path().string();
  options.prefsSeed = {{"level", 7}, {"curSkin", 1}, {"score", 100}, {"firstStart", 1}};
  options.watches = {"GameManager.GameManager.numEnemy", "Hero.Controll.movePos"};
  run::Runner runner(options);
  ASSERT_TRUE(runner.Load("7")) << runner.Error();
  const std::string script =
      "wait 0.6\n"
      "swipe left\n"  // the wall: a slide of length zero
      "wait 0.3\n"
      "swipe right\n"  // onto the goblin
      "until-scene 8 20\n";
  try {
    runner.Run(run::ParseScript(script, "play.script"), "play.script");
  } catch (const run::ScriptError& e) {
    FAIL() << e.what();
  }
  const Json trace = runner.Trace();
  EXPECT_EQ(trace["final"]["scene"], "8");
  EXPECT_EQ(runner.ErrorLines(), 0);

  // The count: one goblin, then the phases of the end of a win.
  const std::vector<Json> counts = Watched(trace, "GameManager.GameManager.numEnemy");
  const std::vector<Json> expected = {1, 9999, 7777, 7778};
  ASSERT_GE(counts.size(), expected.size());
  EXPECT_EQ(std::vector<Json>(counts.end() - 4, counts.end()), expected);
  // After the value at the start, two plans: the hero's own cell (the wall
  // ahead), then the goblin three cells to the right.
  const std::vector<Json> plans = Watched(trace, "Hero.Controll.movePos");
  ASSERT_EQ(plans.size(), 3u);
  EXPECT_NEAR(plans[2][0].get<float>() - plans[1][0].get<float>(), 15, 1e-3);
  EXPECT_NEAR(plans[2][2].get<float>(), plans[1][2].get<float>(), 1e-3);
  EXPECT_EQ(Messages(trace, "Kill"), 1);
  EXPECT_EQ(Count(trace, {{"sound", "s_hit"}}), 1);
  EXPECT_EQ(Messages(trace, "Defeat"), 0);
  EXPECT_EQ(Count(trace, {{"sound", "s_victory"}}), 1);
  EXPECT_EQ(Count(trace, {{"host", {{"method", "showRateUs"}, {"args", Json::array()}}}}), 1);

  const Json& prefs = trace["final"]["prefs"];
  EXPECT_EQ(prefs["level"], 8);
  EXPECT_EQ(prefs["isSkip7"], 1);
  EXPECT_EQ(prefs["showRateUs"], 0);
  // The award: 200 + 7 × the seconds left of 120, a few seconds in.
  const int award = prefs["score"].get<int>() - 100;
  EXPECT_GT(award, 200 + 7 * 110);
  EXPECT_LE(award, 200 + 7 * 120);
}

// Level 5: up from the start, seventeen cells of floor lie ahead and no probe
// stops. One press aimed right, then up, and released: the knight stays where
// he stood instead of taking the stop point of the aim to the right.
TEST(HeroLongRun, AimingAtSeventeenCellsOfFloorLeavesTheKnightOnHisCell) {
  run::Options options;
  options.prefsSeed = {{"level", 5}, {"curSkin", 1}};
  run::Runner runner(options);
  ASSERT_TRUE(runner.Load("5")) << runner.Error();
  eng::World& world = runner.World();
  runner.StepSeconds(0.6f);
  const eng::GameObject hero = world.Find("Hero");
  const eng::Vec3 start = hero.Position();
  const std::optional<eng::Vec2> at = world.WorldToScreen(start);
  ASSERT_TRUE(at);
  const std::string script = "press " + std::to_string(at->x) + " " + std::to_string(at->y) +
                             "\n"
                             "stick 1 0\n"
                             "frames 2\n"
                             "stick 0 1\n"
                             "frames 2\n"
                             "stick 0 0\n"
                             "release\n"
                             "wait 1\n";
  runner.Run(run::ParseScript(script, "aim.script"), "aim.script");
  EXPECT_NEAR(hero.Position().x, start.x, 1e-3f);
  EXPECT_NEAR(hero.Position().z, start.z, 1e-3f);
  EXPECT_EQ(world.CurrentScene(), "5");
  EXPECT_EQ(runner.ErrorLines(), 0);
}

// Game time past 10^8 s (years of play at any frame rate): frames still move
// it on, so the wait ends, the slide arrives and the end sequence's routines
// run through to the next level.
TEST_F(HeroLevelPlay, ALevelStillPlaysAfterAHundredMillionSeconds) {
  run::Options options;
  options.contentRoot = root.path().string();
  options.prefsSeed = {{"level", 7}, {"curSkin", 1}, {"firstStart", 1}};
  run::Runner runner(options);
  ASSERT_TRUE(runner.Load("7")) << runner.Error();
  const std::string script =
      "dt 100000\n"
      "frames 1000\n"
      "dt 0.0166\n"
      "wait 1\n"
      "swipe right\n"
      "until-scene 8 20\n";
  try {
    runner.Run(run::ParseScript(script, "long.script"), "long.script");
  } catch (const run::ScriptError& e) {
    FAIL() << e.what();
  }
  EXPECT_GE(runner.World().Time(), 1e8);
  EXPECT_EQ(runner.Trace()["final"]["prefs"]["level"], 8);
}

// A store that cannot be written (here a file stands where its folder should
// be, as good as a full disk to the game): the level says so on screen, in the
// player's language, and once the place can be written the next change saves
// everything and the notice goes.
TEST_F(HeroLevelPlay, ProgressThatCannotBeSavedIsShownOnScreen) {
  const fs::path blocker = root.path() / "data";
  std::ofstream(blocker) << "not a folder";
  run::Options options;
  options.contentRoot = root.path().string();
  options.prefsFile = (blocker / "preferences.json").string();
  options.prefsSeed = {{"level", 7}, {"curSkin", 1}, {"firstStart", 1}, {"languageName", "en"}};
  run::Runner runner(options);
  ASSERT_TRUE(runner.Load("7")) << runner.Error();
  const auto notice = [&runner] {
    const Json trace = runner.Trace();
    for (const Json& o : trace["final"]["objects"]) {
      if (o["name"] == "t_saveNotice") return o.value("text", "");
    }
    return std::string("(hidden)");
  };
  runner.Run(run::ParseScript("frames 2\n", "s"));
  EXPECT_EQ(notice(), "Progress cannot be saved");

  fs::remove(blocker);
  runner.Run(run::ParseScript("load 7\nframes 2\n", "s"));
  EXPECT_EQ(notice(), "(hidden)");
  std::ifstream saved(blocker / "preferences.json");
  EXPECT_EQ(Json::parse(saved)["level"], 7);
}

// Saved progress that cannot be opened (here a folder stands where the file
// should be; a file of mode 000 does the same to a player) is moved aside and
// play starts anew: the game says so on screen, in its language, for a while.
TEST_F(HeroLevelPlay, ProgressThatCannotBeOpenedIsToldOnScreen) {
  const fs::path file = root.path() / "preferences.json";
  fs::create_directory(file);
  run::Options options;
  options.contentRoot = root.path().string();
  options.prefsFile = file.string();
  run::Runner runner(options);
  ASSERT_TRUE(runner.Load("Start")) << runner.Error();
  eng::GameObject notice = runner.World().Find("t_keptAsideNotice");
  ASSERT_TRUE(notice);
  runner.Run(run::ParseScript("frames 2\n", "s"));
  EXPECT_TRUE(notice.ActiveInHierarchy());
  EXPECT_EQ(notice.Text3D().text, "无法打开的进度已保存下来");
  EXPECT_TRUE(fs::is_directory(file.string() + ".bad-1"));
  runner.Run(run::ParseScript("frames 800\n", "s"));
  EXPECT_FALSE(notice.ActiveInHierarchy()) << "the notice goes after a while";
  EXPECT_EQ(runner.World().Prefs().GetInt("level"), 1);
}

// The notice belongs to no scene: whichever scene is open, while the store
// cannot be written the notice stands in front of its camera, on screen.
TEST_F(HeroLevelPlay, TheCannotSaveNoticeShowsInEveryScene) {
  const fs::path blocker = root.path() / "data";
  std::ofstream(blocker) << "not a folder";
  for (const char* scene : {"Start", "Level", "skinSelect", "7"}) {
    SCOPED_TRACE(scene);
    run::Options options;
    options.contentRoot = root.path().string();
    options.prefsFile = (blocker / "preferences.json").string();
    options.prefsSeed = {{"level", 7}, {"firstStart", 1}, {"languageName", "en"}};
    run::Runner runner(options);
    ASSERT_TRUE(runner.Load(scene)) << runner.Error();
    runner.Run(run::ParseScript("frames 2\n", "s"));
    eng::World& world = runner.World();
    ASSERT_EQ(world.CurrentScene(), scene);
    eng::GameObject notice = world.Find("t_saveNotice");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice.Text3D().text, "Progress cannot be saved");
    const auto onScreen = world.WorldToScreen(notice.Position());
    ASSERT_TRUE(onScreen);
    const eng::Vec2 screen = world.GetInput().screenSize;
    EXPECT_GT(onScreen->x, 0);
    EXPECT_LT(onScreen->x, screen.x);
    EXPECT_GT(onScreen->y, 0);
    EXPECT_LT(onScreen->y, screen.y);
  }
}

}  // namespace
