// A custom level (the editor's "Play it", a shared link) played in the real
// game: a win or a defeat is reported to the host as "customLevelOver", the
// level is set up again, and the player's progress is never touched: no level
// raised, no award saved, no banner, advert or rating prompt.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Game.h"
#include "game/levelfile/LevelScenes.h"
#include "game/scene/SceneNames.h"
#include "tools/run/Runner.h"

namespace {

// A level already past the rating prompt's and the adverts' thresholds.
const nlohmann::json kProgress = {{"level", 30}, {"score", 500}, {"showRateUs", 1}};

struct Case {
  const char* name;
  const char* level;
  const char* swipe;
  const char* result;
};

const Case kCases[] = {
    {"won", "board\n  # # # #\n  # H E0 #\n  # # # #\n", "right", "won"},
    {"lost", "board\n  # # # # #\n  # H . _ #\n  # . E0 . #\n  # # # # #\n", "right", "lost"},
};

class CustomLevel : public testing::TestWithParam<Case> {};

TEST_P(CustomLevel, EndsBackAtTheHostWithProgressUntouched) {
  run::Options options;
  options.prefsSeed = kProgress;
  run::Runner runner(options);
  ASSERT_EQ(game::SetCustomLevel(runner.World().Scenes(), GetParam().level), "");
  ASSERT_TRUE(runner.Load(game::scenes::kCustomLevel)) << runner.Error();
  runner.Run(
      run::ParseScript(std::string("wait 1\nswipe ") + GetParam().swipe + "\nwait 8\n", "script"));

  std::vector<std::string> methods;
  for (const game::HostCall& call : runner.Host().Calls()) {
    methods.push_back(call.method);
    if (call.method == "customLevelOver") {
      EXPECT_EQ(call.args.at(0), GetParam().result);
    }
  }
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "customLevelOver"), 1);
  for (const char* advert : {"showBanner", "showInsert", "showVideo", "showRateUs"}) {
    EXPECT_EQ(std::count(methods.begin(), methods.end(), advert), 0) << advert;
  }
  EXPECT_EQ(runner.World().CurrentScene(), game::scenes::kCustomLevel);
  eng::Preferences& prefs = runner.World().Prefs();
  EXPECT_EQ(prefs.GetInt("level"), 30);
  EXPECT_EQ(prefs.GetInt("score"), 500);
  EXPECT_EQ(prefs.GetInt("showRateUs", 1), 1);
  EXPECT_FALSE(prefs.Has("isSkip0"));
  EXPECT_FALSE(prefs.Has("isSkip30"));
}

INSTANTIATE_TEST_SUITE_P(Ends, CustomLevel, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomLevelText, IsRefusedWithTheCheckersReportAndNothingChanges) {
  run::Runner runner(run::Options{});
  const std::string report = game::SetCustomLevel(runner.World().Scenes(), "board\n  H Z\n");
  EXPECT_NE(report.find("level.txt:2:5: "), std::string::npos) << report;
  EXPECT_FALSE(runner.Load(game::scenes::kCustomLevel));
}

}  // namespace
