// The start-up scene over the real content: whatever the saved "level" holds,
// the launch reaches a scene that plays, says so once and keeps the rest of the
// progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/level/GameManager.h"
#include "menus_support.h"

namespace {

struct SavedLevel {
  const char* name;
  nlohmann::json level;  // null: no "level" in the save at all
  std::string opened;    // the scene the launch ends in
  int savedAfter;        // "level" as the store reads it afterwards
};

class MenusStartup : public testing::TestWithParam<SavedLevel> {};

int Complaints(const eng::LogCapture& log) {
  return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& l) {
    return l.text.find("names no level scene") != std::string::npos;
  }));
}

TEST_P(MenusStartup, ReachesAPlayableSceneAndKeepsTheRestOfTheProgress) {
  const SavedLevel& c = GetParam();
  eng::LogCapture log;
  eng::World w;
  game::SetUpWorld(w, std::string(ROOKERY_SOURCE_DIR) + "/content");
  nlohmann::json save = {{"firstStart", 1}, {"score", 900}, {"curSkin", 1}, {"isSkip3", 1}};
  if (!c.level.is_null()) save["level"] = c.level;
  w.Prefs().ReplaceFromJson(save, "seed");

  ASSERT_TRUE(w.LoadScene(game::kStartScene));
  EXPECT_EQ(w.Find("t_levelNum").Text3D().text, c.opened);
  menustest::StepFor(w, 3);  // past the fade, into the level and its opening
  EXPECT_EQ(w.CurrentScene(), c.opened);
  EXPECT_TRUE(w.Find("GameManager").Get<game::GameManager>());
  const bool opensAsSaved = c.level.is_number_integer() && c.level == std::stoi(c.opened);
  EXPECT_EQ(Complaints(log), opensAsSaved ? 0 : 1);
  EXPECT_EQ(w.Prefs().GetInt("level"), c.savedAfter);
  EXPECT_EQ(w.Prefs().GetInt("score"), 900);
  EXPECT_EQ(w.Prefs().GetInt("isSkip3"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SavedLevels, MenusStartup,
    testing::Values(SavedLevel{"Missing", nullptr, "1", 1}, SavedLevel{"Zero", 0, "1", 1},
                    SavedLevel{"Negative", -5, "1", 1}, SavedLevel{"AFloat", 7.0, "1", 1},
                    SavedLevel{"AMiddleLevel", 37, "37", 37},
                    SavedLevel{"TheLastLevel", 120, "120", 120},
                    SavedLevel{"AllWon", 121, "121", 121},
                    SavedLevel{"ANewerVersion", 999999, "121", 999999},
                    SavedLevel{"TheLargest", 2147483647, "121", 2147483647}),
    [](const testing::TestParamInfo<SavedLevel>& info) { return std::string(info.param.name); });

}  // namespace
