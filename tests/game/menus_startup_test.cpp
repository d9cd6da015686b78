// The start-up scene over the real content: whatever the saved "level" holds,
// the launch reaches a scene that plays, says so once and keeps the rest of the
// progress; a save whose values are spelled otherwise, or cannot be read at
// all, is never taken for a first launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/level/GameManager.h"
#include "menus_support.h"
#include "support/TempDir.h"

namespace {

struct SavedLevel {
  const char* name;
  nlohmann::json level;  // null: no "level" in the save at all
  std::string opened;    // the scene the launch ends in
  int savedAfter;        // "level" as the store reads it afterwards
};

class MenusStartup : public testing::TestWithParam<SavedLevel> {};

// A mended save is a warning: the launch goes on as it should.
int Complaints(const eng::LogCapture& log) {
  return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& l) {
    return l.level == eng::LogLevel::Warning &&
           l.text.find("names no level scene") != std::string::npos;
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
  const bool opensAsSaved = c.level.is_number() && c.level == std::stoi(c.opened);
  EXPECT_EQ(Complaints(log), opensAsSaved ? 0 : 1);
  EXPECT_EQ(w.Prefs().GetInt("level"), c.savedAfter);
  EXPECT_EQ(w.Prefs().GetInt("score"), 900);
  EXPECT_EQ(w.Prefs().GetInt("isSkip3"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SavedLevels, MenusStartup,
    testing::Values(SavedLevel{"Missing", nullptr, "1", 1}, SavedLevel{"Zero", 0, "1", 1},
                    SavedLevel{"Negative", -5, "1", 1}, SavedLevel{"AFloat", 7.0, "7", 7},
                    SavedLevel{"AFraction", 7.5, "1", 1}, SavedLevel{"AMiddleLevel", 37, "37", 37},
                    SavedLevel{"TheLastLevel", 120, "120", 120},
                    SavedLevel{"AllWon", 121, "121", 121},
                    SavedLevel{"ANewerVersion", 999999, "121", 999999},
                    SavedLevel{"TheLargest", 2147483647, "121", 2147483647}),
    [](const testing::TestParamInfo<SavedLevel>& info) { return std::string(info.param.name); });

struct OddSave {
  const char* name;
  std::string document;  // preferences.json as the launch finds it
  int errors;            // lines that name a value that cannot be read
};

void PrintTo(const OddSave& c, std::ostream* os) { *os << c.document; }

class MenusStartupOddSave : public testing::TestWithParam<OddSave> {};

TEST_P(MenusStartupOddSave, OpensTheSavedLevelAndKeepsEveryValue) {
  const OddSave& c = GetParam();
  rookery_test::TempDir dir;
  const std::string file = (dir.path() / "preferences.json").string();
  std::ofstream(file) << c.document;
  eng::LogCapture log;
  {
    eng::World w;
    game::SetUpWorld(w, std::string(ROOKERY_SOURCE_DIR) + "/content");
    w.SetPreferences(std::make_unique<eng::Preferences>(eng::MakeFileBackend(file)));
    ASSERT_TRUE(w.LoadScene(game::kStartScene));
    menustest::StepFor(w, 3);
    EXPECT_EQ(w.CurrentScene(), "57");
  }
  EXPECT_EQ(Complaints(log), 0);
  EXPECT_EQ(log.ErrorCount(), c.errors);
  const eng::Preferences after(eng::MakeFileBackend(file));
  EXPECT_EQ(after.GetInt("level"), 57);
  EXPECT_EQ(after.GetInt("score"), 91234);
  EXPECT_EQ(after.GetInt("curSkin"), 4);
  EXPECT_GE(after.GetInt("att"), 2);  // the attention icon may have shown once more
  EXPECT_EQ(after.GetInt("isSkip56"), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "nothing was written over, so nothing needed keeping aside";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, MenusStartupOddSave,
    testing::Values(
        OddSave{"FirstStartTrue",
                R"({"firstStart": true, "level": 57, "score": 91234, "curSkin": 4, "att": 2,
                    "isSkip56": 1})",
                0},
        OddSave{"FirstStartFloat",
                R"({"firstStart": 1.0, "level": 57, "score": 91234, "curSkin": 4, "att": 2,
                    "isSkip56": true})",
                0},
        OddSave{"FirstStartText",
                R"({"firstStart": "1", "level": 57, "score": 91234, "curSkin": 4, "att": 2,
                    "isSkip56": 1})",
                0},
        OddSave{"FirstStartInAList",
                R"({"firstStart": [1], "level": 57, "score": 91234, "curSkin": 4, "att": 2,
                    "isSkip56": 1})",
                1},
        OddSave{"NumbersAsFloatsAndTexts",
                R"({"firstStart": 1, "level": 57.0, "score": "91234", "curSkin": 4.0,
                    "att": "2", "isSkip56": 1.0})",
                0}),
    [](const testing::TestParamInfo<OddSave>& info) { return std::string(info.param.name); });

}  // namespace
