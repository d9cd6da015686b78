// Small levels that each show one board mechanism, played to their end by the
// headless runner from the scripts beside them (tests/game/board_levels).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"
#include "tools/run/Runner.h"
#include "tools/run/Script.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ROOKERY_SOURCE_DIR;
const fs::path kLevels = kSource / "tests" / "game" / "board_levels";

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Play {
  const char* level;   // board_levels/<level>.txt, played as level 7
  const char* script;  // board_levels/<script>.script
  const char* endsIn;  // the scene it ends in: "8" after a win, "7" after a defeat
  // Evidence that the mechanism did the work: a fragment the trace must hold,
  // and one it must not (empty for none).
  const char* shows;
  const char* never;
};

class BoardLevels : public ::testing::TestWithParam<Play> {};

// The game's content with the level under test as level 7 and a level 8 to
// win into, so that no tutorial panel holds the end sequence.
TEST_P(BoardLevels, ScriptPlaysTheLevelToItsEnd) {
  const Play& p = GetParam();
  rookery_test::TempDir root;
  for (const char* dir : {"scenes", "templates", "strings"}) {
    fs::copy(kSource / "content" / dir, root.path() / dir, fs::copy_options::recursive);
  }
  fs::copy_file(kSource / "content" / "languages.json", root.path() / "languages.json");
  fs::create_directories(root.path() / "levels");
  const fs::path level = kLevels / (std::string(p.level) + ".txt");
  fs::copy_file(level, root.path() / "levels" / "7.txt");
  fs::copy_file(kLevels / "barrel_enemy.txt", root.path() / "levels" / "8.txt");

  run::Options options;
  options.contentRoot = root.path().string();
  options.watches = {"GameManager.GameManager.numEnemy", "Hero.Controll.DonntHit"};
  run::Runner runner(options);
  ASSERT_TRUE(runner.Load("7")) << runner.Error();
  const std::string name = std::string(p.script) + ".script";
  try {
    runner.Run(run::ParseScript(ReadText(kLevels / name), name), name);
  } catch (const run::ScriptError& e) {
    FAIL() << e.what() << "\n" << runner.Trace().dump().substr(0, 3000);
  }
  const nlohmann::json trace = runner.Trace();
  EXPECT_EQ(trace["final"]["scene"], p.endsIn);
  EXPECT_EQ(runner.ErrorLines(), 0);
  const std::string text = trace["frames"].dump();
  if (*p.shows) {
    EXPECT_NE(text.find(p.shows), std::string::npos) << "no " << p.shows;
  }
  if (*p.never) {
    EXPECT_EQ(text.find(p.never), std::string::npos) << "unexpected " << p.never;
  }
}

const char* const kKill = R"("name":"Kill")";
const char* const kHit = R"({"sound":"s_hit"})";
const char* const kDefeat = R"("name":"Defeat")";
const char* const kNoSteering = R"({"field":"Hero.Controll.DonntHit","value":true})";

const Play kPlays[] = {
    // The knight kills the goblin beyond the filled pit, and does not fall.
    {"barrel_pit", "barrel_pit", "8", kKill, kDefeat},
    // The barrel kills the skeleton: the knight never hits anything.
    {"barrel_enemy", "barrel_enemy", "8", "", kHit},
    {"lever_door", "lever_door", "8", R"({"sound":"s_lever"})", kDefeat},
    // The skeleton goes with the rock, as a kill.
    {"lever_rock", "lever_rock", "8", kKill, kHit},
    {"portal", "portal", "8", kNoSteering, kDefeat},
    {"barrel_portal", "barrel_portal", "8", kNoSteering, kHit},
    // The barrel's rescue takes the count from 2 to 1.
    {"princess", "princess", "8", R"({"field":"GameManager.GameManager.numEnemy","value":1})",
     kDefeat},
    {"guard", "guard", "8", kHit, kDefeat},
    {"guard", "guard_touch", "7", kDefeat, kHit},
};

INSTANTIATE_TEST_SUITE_P(Mechanisms, BoardLevels, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.script); });

}  // namespace
