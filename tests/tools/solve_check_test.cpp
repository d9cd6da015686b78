// The solve-and-replay check on single files: what it reports for a file it
// cannot read, one that cannot be won, and a replay that does not win.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "tools/solve/Check.h"

namespace {

std::string Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
  return path.string();
}

TEST(CheckOne, AMalformedFileIsAnErrorNamingLineAndColumn) {
  rookery_test::TempDir dir;
  const std::string file = Write(dir.path() / "7.txt", "hero x\nboard\n H E1\n");
  solve::CheckOptions options;
  options.replay = false;
  const solve::LevelReport r = solve::CheckOne(file, options);
  EXPECT_FALSE(r.found);
  EXPECT_NE(r.error.find(file + ":1:6:"), std::string::npos) << r.error;
}

TEST(CheckOne, ALevelThatCannotBeWonSaysSo) {
  rookery_test::TempDir dir;
  const std::string file = Write(dir.path() / "7.txt", "board\n # # # #\n # H E2 #\n # # # #\n");
  solve::CheckOptions options;
  options.replay = false;
  const solve::LevelReport r = solve::CheckOne(file, options);
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_FALSE(r.found);
  EXPECT_FALSE(r.limited);
  EXPECT_EQ(r.level, 7);
  EXPECT_EQ(r.mechanics, "enemy");
}

TEST(Replay, AScriptThatDoesNotWinIsReported) {
  // Level 1 of the game, played with a swipe that wins nothing.
  const std::string content = std::string(ROOKERY_SOURCE_DIR) + "/content";
  EXPECT_NE(solve::Replay(content, 1, "swipe left\nuntil-scene 2 5\n"), "");
  EXPECT_NE(solve::Replay(content, 99999, "frames 1\n"), "");
}

TEST(LevelNumber, ComesFromTheFileName) {
  EXPECT_EQ(solve::LevelNumberOf("content/levels/12.txt"), 12);
  EXPECT_EQ(solve::LevelNumberOf("a/b/level.txt"), 0);
  EXPECT_EQ(solve::PanelButton("tutor_axies"), "b_tutorAxies");
  EXPECT_EQ(solve::PanelButton("Tips"), "Tips");
}

}  // namespace
