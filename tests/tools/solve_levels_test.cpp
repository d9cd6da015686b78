// The level set as a whole: every level in content/levels is won by the
// solver's shortest solution replayed in the real game, and the set keeps its
// promises (no copies, tutorials and bosses where they belong, a curve).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "game/levelfile/LevelValidator.h"
#include "game/scene/Tutorials.h"
#include "tools/solve/Canonical.h"
#include "tools/solve/Check.h"
#include "tools/solve/LevelBoard.h"

namespace {

namespace fs = std::filesystem;

// A level whose text could be turned into a board: the parsed file for its header and size, the
// board for its pieces, and the report of its solve and replay.
struct Level {
  game::levelfile::LevelFile file;
  solve::Board board;
  solve::LevelReport report;
};

class LevelSet : public testing::Test {
 protected:
  // Runs once for the whole suite, so the levels are solved and replayed a single time and the
  // tests share the results, which they only read.
  static void SetUpTestSuite() {
    const fs::path dir = fs::path(ROOKERY_SOURCE_DIR) / "content" / "levels";
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(dir)) {
      // LevelNumberOf gives 0 for a name without a number, such as level.txt, so files of that
      // kind are left out of the set.
      if (e.path().extension() == ".txt" && solve::LevelNumberOf(e.path().string()) > 0) {
        paths.push_back(e.path().string());
      }
    }
    solve::CheckOptions options;
    options.workers = 2;
    const auto reports = solve::CheckAll(paths, options);
    levels_ = new std::map<int, Level>;
    // A file that yields no board gets no entry in levels_, but its report stays in reports_,
    // where the first test still examines it.
    for (const solve::LevelReport& r : reports) {
      const auto checked = game::levelfile::CheckLevelFile(r.file, r.file);
      std::string why;
      const auto board = solve::BoardFromLevel(checked.file, why);
      if (board) (*levels_)[r.level] = {checked.file, *board, r};
    }
    reports_ = new std::vector<solve::LevelReport>(reports);
  }
  static void TearDownTestSuite() {
    delete levels_;
    delete reports_;
  }

  static std::map<int, Level>* levels_;
  static std::vector<solve::LevelReport>* reports_;
};

std::map<int, Level>* LevelSet::levels_ = nullptr;
std::vector<solve::LevelReport>* LevelSet::reports_ = nullptr;

TEST_F(LevelSet, EveryLevelIsWonByItsSolutionInTheGame) {
  // Without this an empty folder would pass, since the loop below would have nothing to check.
  ASSERT_FALSE(reports_->empty());
  for (const solve::LevelReport& r : *reports_) {
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.found) << r.file << ": the solver finds no win";
    EXPECT_TRUE(r.won) << r.file << ": " << r.moves << ": " << r.replayError;
  }
}

TEST_F(LevelSet, LevelsRunFromOneWithoutGapsAndNoneIsACopy) {
  std::map<std::string, int> seen;
  int expected = 1;
  for (const auto& [number, level] : *levels_) {
    // The map hands out the numbers in ascending order. With levels 1, 2, 4 and 5, the 4 meets an
    // expected 3 and the 5 an expected 4, so one gap makes the later levels fail as well.
    EXPECT_EQ(number, expected++) << "a gap before level " << number;
    // emplace leaves an existing entry alone, so for a copy `it` points at the lower-numbered
    // level that has the same canonical layout.
    const auto [it, fresh] = seen.emplace(solve::CanonicalLayout(level.board), number);
    EXPECT_TRUE(fresh) << "level " << number << " copies (or mirrors) level " << it->second;
  }
}

TEST_F(LevelSet, TutorialsBossesAndThePrincessStandWhereTheyBelong) {
  std::set<int> blocksWithPrincess;
  for (const auto& [number, level] : *levels_) {
    const game::Tutorial* t = game::TutorialOfLevel(number);
    EXPECT_EQ(level.file.header.tutorial, t ? t->panel : "") << number;
    bool boss = false, princess = false;
    for (const solve::Piece& p : level.board.pieces) {
      boss = boss || solve::IsBoss(p.kind);
      princess = princess || p.kind == solve::Kind::Princess;
    }
    EXPECT_EQ(boss, number % 10 == 0) << "level " << number;
    // Blocks count from 0: levels 1 to 10 fall in block 0, and level 11 starts block 1.
    if (princess) blocksWithPrincess.insert((number - 1) / 10);
    EXPECT_TRUE(princess || number != 120) << "the last level frees the princess";
  }
  // Rounds up so that a part-filled last block counts too: 120 levels give 12 blocks, 121 give 13.
  // With numbers that have no gaps, equal sizes mean that no block lacks a princess.
  const int blocks = static_cast<int>((levels_->size() + 9) / 10);
  EXPECT_EQ(static_cast<int>(blocksWithPrincess.size()), blocks);
}

TEST_F(LevelSet, SolutionsGrowFromBlockToBlockAndFitTheCountdown) {
  std::map<int, std::pair<int, int>> blocks;  // block -> (swipes, levels)
  for (const auto& [number, level] : *levels_) {
    const solve::LevelReport& r = level.report;
    EXPECT_TRUE(number == 1 || r.swipes >= 2) << "level " << number << " is won by its first swipe";
    // A player who knows the way, at a second a swipe, has time to spare.
    EXPECT_LT(r.frames / 60.0 + r.swipes, 60.0) << "level " << number;
    // operator[] starts a new block at (0, 0), and the reference makes both sums land in the map.
    auto& [swipes, count] = blocks[(number - 1) / 10];
    swipes += r.swipes;
    ++count;
  }
  double previous = 0;
  // The average must rise strictly: after a block with 20 swipes over 10 levels, the next ten
  // levels need at least 21 swipes together.
  for (const auto& [block, sum] : blocks) {
    const double average = static_cast<double>(sum.first) / sum.second;
    EXPECT_GT(average, previous) << "levels " << block * 10 + 1 << "-" << block * 10 + 10;
    previous = average;
  }
}

TEST_F(LevelSet, NoLevelLeavesTheKnightLostWithoutASign) {
  for (const auto& [number, level] : *levels_) {
    const solve::Survey s = solve::SurveyStates(level.board);
    EXPECT_FALSE(s.limited) << "level " << number;
    EXPECT_EQ(s.Hidden(), 0u) << "level " << number << ": dead ends the board does not show";
  }
}

TEST_F(LevelSet, EveryBoardFitsAPhoneHeldUpright) {
  for (const auto& [number, level] : *levels_) {
    EXPECT_LE(level.file.Columns(), game::levelfile::kMaxColumns) << number;
    EXPECT_LE(level.file.Rows(), game::levelfile::kMaxRows) << number;
  }
}

}  // namespace
