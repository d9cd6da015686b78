// How each level went, kept on a win by play: the player's fewest swipes and
// the solver's, beside the progress keys and without changing them; the top
// bar shows the solver's fewest from the level's start.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/level/LevelResult.h"
#include "game/levelfile/LevelValidator.h"
#include "game/scene/SceneNames.h"
#include "tools/run/Runner.h"
#include "tools/solve/Check.h"
#include "tools/solve/LevelBoard.h"

namespace {

const std::string kContent = ROOKERY_SOURCE_DIR "/content";

solve::Solution SolutionOf(int level) {
  const std::string name = std::to_string(level) + ".txt";
  const auto checked = game::levelfile::CheckLevelFile(kContent + "/levels/" + name, name);
  std::string error;
  return solve::Solve(*solve::BoardFromLevel(checked.file, error));
}

std::unique_ptr<run::Runner> Started(int level, nlohmann::json prefs) {
  run::Options o;
  o.contentRoot = kContent;
  o.prefsSeed = std::move(prefs);
  auto runner = std::make_unique<run::Runner>(o);
  EXPECT_TRUE(runner->Load(std::to_string(level))) << runner->Error();
  runner->Run(run::ParseScript("frames 45", "settle"));
  return runner;
}

TEST(LevelResults, AWinByPlayKeepsTheFewestSwipesAndTheSolversBesideTheProgress) {
  const int level = 10;
  const solve::Solution best = SolutionOf(level);
  const int optimum = static_cast<int>(best.steps.size());
  // A try that first bumps into the wall beside the knight, then one that
  // wins in the fewest: the saved best is the fewer, whatever the order.
  for (const bool bumpFirst : {true, false}) {
    nlohmann::json prefs = {{"firstStart", 1}, {"level", 10}, {"curSkin", 1}};
    if (!bumpFirst) prefs["result10"] = "best=9 optimum=0 hints=3 future=1";
    const auto runner = Started(level, prefs);
    eng::GameObject label = runner->World().Find(game::names::kBestLabel);
    ASSERT_TRUE(label);
    EXPECT_EQ(label.Text3D().text, "最佳：" + std::to_string(optimum));
    const std::string script = (bumpFirst ? "swipe left\nframes 30\n" : "") +
                               solve::ReplayScript(best, level, solve::PanelButton(""));
    runner->Run(run::ParseScript(script, "solution"));
    ASSERT_EQ(runner->World().CurrentScene(), "11");
    eng::Preferences& saved = runner->World().Prefs();
    const game::LevelResult result = game::LevelResult::Read(saved, level);
    EXPECT_EQ(result.optimum, optimum);
    EXPECT_EQ(result.best, bumpFirst ? optimum + 1 : optimum);
    EXPECT_EQ(result.hints, bumpFirst ? 0 : 3);
    EXPECT_EQ(result.rest, bumpFirst ? "" : "future=1");
    EXPECT_EQ(saved.GetInt("level"), 11);
    EXPECT_EQ(saved.GetInt("isSkip10"), 1);
  }
}

TEST(LevelResults, ARestartOrADefeatKeepsNothing) {
  // Level 2's knight falls into the hole below him.
  for (const char* script : {"tap b_restart\nuntil-scene 2 10", "swipe down\nuntil-scene 2 10"}) {
    const auto runner = Started(2, {{"firstStart", 1}, {"level", 2}, {"curSkin", 1}});
    runner->Run(run::ParseScript(script, "test"));
    EXPECT_FALSE(runner->World().Prefs().Has(game::LevelResult::Key(2))) << script;
  }
}

}  // namespace
