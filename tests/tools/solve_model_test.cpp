// The solver's model of the rules, on small boards written as level text: what
// one swipe does, and the shortest solutions the search finds.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levelfile/LevelValidator.h"
#include "tools/solve/Canonical.h"
#include "tools/solve/LevelBoard.h"
#include "tools/solve/Solver.h"
#include "tools/solve/Timeline.h"

namespace {

// Failures are recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. A board that could not be built is replaced by an empty 1x1 one, so the calling test runs
// on and is marked failed instead of reading an empty optional.
solve::Board Parse(const std::string& text) {
  const auto checked = game::levelfile::CheckLevel(text, "test.txt");
  EXPECT_TRUE(checked.Ok()) << checked.Report();
  std::string why;
  const auto board = solve::BoardFromLevel(checked.file, why);
  EXPECT_TRUE(board) << why;
  return board.value_or(solve::Board::Empty(1, 1));
}

// Joins the direction words with single spaces: right then down gives "right down", and no steps
// give "". Waits are left out, so tests that care about timing read the steps themselves.
std::string Moves(const solve::Solution& s) {
  std::string out;
  for (const solve::Step& step : s.steps) {
    out += out.empty() ? "" : " ";
    out += solve::DirWord(step.dir);
  }
  return out;
}

// `name` becomes part of the test's name, so it must be unique in the table and hold only letters,
// digits and underscores.
struct Case {
  const char* name;
  const char* level;
  const char* moves;  // the shortest solution, or "" when it cannot be won
};

class ShortestSolution : public testing::TestWithParam<Case> {};

TEST_P(ShortestSolution, IsFound) {
  const solve::Solution s = solve::Solve(Parse(GetParam().level));
  // An empty `moves` stands for a board that cannot be won, so the same field decides both checks.
  EXPECT_EQ(s.found, std::string(GetParam().moves) != "");
  EXPECT_EQ(Moves(s), GetParam().moves);
}

// Moves are compared word for word, so a new board should have a single shortest solution;
// otherwise the result hangs on which one the search meets first. In AStrongerEnemyNeedsTheSword,
// down takes the sword, up returns to the top row and right beats E2. In
// ABarrelStoppingBesideThePrincessLeavesHerWaiting the barrel stops in column 5 with Q directly
// below it, which does not count as rolling up to her.
const Case kCases[] = {
    {"StopsBeforeAWallAndOnAnEnemy", "board\n # # # # #\n # H . . #\n # . # E1 #\n # # # # #\n",
     "right down"},
    {"AStrongerEnemyNeedsTheSword", "board\n # # # # #\n # H . E2 #\n # S # . #\n # # # # #\n",
     "down up right"},
    {"AnEnemyTooStrongCannotBeBeaten", "board\n # # # #\n # H E2 #\n # # # #\n", ""},
    {"TheEdgeOfTheBoardIsAFall", "board\n H . E1\n", "right"},
    {"AHoleIsAFall", "board\n # # # # #\n # H _ E1 #\n # # # # #\n", ""},
    {"ABarrelFillsThePitForTheHero", "board\n # # # # # #\n # H R _ E1 #\n # # # # # #\n",
     "right right"},
    {"ABarrelKillsAnyEnemy", "board\n # # # # #\n # H R E5 #\n # # # # #\n", "right"},
    {"ALeverOpensTheDoor",
     "board\n # # # # # #\n # H . d E1 #\n # l . # # #\n # # # # # #\nlegend\n"
     "  l = lever targetLever=d\n  d = door\n",
     "down up right"},
    {"ARockNeedsBothLevers",
     "board\n # # # # # # #\n # l1 H l2 r E1 #\n # # # # # # #\nlegend\n"
     "  l1 = lever targetLever=r\n  l2 = lever targetLever=r\n  r = rock numLever=2\n",
     "left right right"},
    {"ThePortalCarriesTheHeroOnInTheSameDirection",
     "board\n # # # # #\n # H P # #\n # # # # #\n # O . E1 #\n # # # # #\n", "right"},
    {"APrincessIsSavedFromTheCellBeforeHer", "board\n # # # # #\n # H . Q #\n # # # # #\n",
     "right"},
    {"ABarrelRollingUpToThePrincessSavesHer",
     "board\n # # # # # # #\n # H R . . Q #\n # # # # # # #\n", "right"},
    {"ABarrelStoppingBesideThePrincessLeavesHerWaiting",
     "board\n # # # # # #\n # H R . . #\n # # # # Q #\n # # # # # #\n", ""},
};

INSTANTIATE_TEST_SUITE_P(Boards, ShortestSolution, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(Solve, WaitsForAGuardThatWalksAcrossThePath) {
  // The guard stands on the hero's way for half a second, then walks down
  // and up the middle column.
  const solve::Board b = Parse(
      "board\n # # # # # # #\n # H . g . E1 #\n # . . . . . #\n # . . . . . #\n"
      " # # # # # # #\nlegend\n  g = guard MoveDirection=Bottom Interval=0.5\n");
  const solve::Solution s = solve::Solve(b);
  ASSERT_TRUE(s.found);
  // Must stop the test when it fails, since steps[0] is read next.
  ASSERT_EQ(s.steps.size(), 1u);
  EXPECT_GT(s.steps[0].wait, 0);
  EXPECT_TRUE(solve::UsesOf(b, s).wait);
}

TEST(Survey, FindsDeadEndsAndWhetherTheBoardShowsThem) {
  // After the first kill, a slide down leaves the hero on corners from which
  // the second enemy is never in line, yet he can still slide about: a dead
  // end that nothing on the board shows.
  const solve::Board hidden =
      Parse("board\n # # # # #\n # . # H #\n # . E1 E1 #\n # . . . #\n # # # # #\n");
  // The seven states are the start, the hero on the first enemy's cell, the win by going left from
  // there, and four more with one enemy left: the hero at the top right, bottom right, bottom left
  // and top left. Slides between those four never stop beside the second enemy in its row or
  // column, so all four are dead.
  const solve::Survey dead = solve::SurveyStates(hidden);
  EXPECT_EQ(dead.reachable, 7u);
  EXPECT_EQ(dead.dead, 4u);
  EXPECT_EQ(dead.Hidden(), 4u);
  const solve::Board plain = Parse("board\n # # # # #\n # H . E1 #\n # # # # #\n");
  const solve::Survey survey = solve::SurveyStates(plain);
  EXPECT_EQ(survey.dead, 0u);
  // The start and the won board: a win counts as a reachable state.
  EXPECT_EQ(survey.reachable, 2u);
}

// `turned` is `a` after a quarter turn clockwise: its first column, read from the bottom up,
// becomes the top row. `other` has the same pieces with the enemy one cell to the left, so the
// layout must depend on where pieces stand and not just on which there are.
TEST(Canonical, MirrorsAndTurnsOfABoardAreCopies) {
  const auto a = Parse("board\n H . #\n . E1 .\n");
  const auto mirrored = Parse("board\n # . H\n . E1 .\n");
  const auto turned = Parse("board\n . H\n E1 .\n . #\n");
  const auto other = Parse("board\n H . #\n E1 . .\n");
  EXPECT_EQ(solve::CanonicalLayout(a), solve::CanonicalLayout(mirrored));
  EXPECT_EQ(solve::CanonicalLayout(a), solve::CanonicalLayout(turned));
  EXPECT_NE(solve::CanonicalLayout(a), solve::CanonicalLayout(other));
}

// The board mixes levers, a rock, a barrel, a pit, both portal ends, an enemy and a boss, some
// with legend properties, so a piece lost or changed in writing shows up. The hero's level comes
// from the `hero 2` line outside the grid and is checked separately.
TEST(WriteLevel, WritesTextThatReadsBackAsTheSameBoard) {
  const solve::Board b = Parse(
      "hero 2\nboard\n # # # # # # #\n # l1 H l2 r e #\n # R _ P O B1 #\n # # # # # # #\nlegend\n"
      "  l1 = lever targetLever=r\n  l2 = lever targetLever=r\n"
      "  r = rock numLever=2 destroyToo=e\n  e = enemy level=3\n  B1 = boss1 level=4\n");
  const solve::Board again = Parse(solve::WriteLevel(b, {"a comment", "tips3", "", 2}));
  EXPECT_EQ(solve::CanonicalLayout(b), solve::CanonicalLayout(again));
  EXPECT_EQ(Moves(solve::Solve(b)), Moves(solve::Solve(again)));
  EXPECT_EQ(again.heroLevel, 2);
}

// Reads a board from the source tree, so the tests do not depend on the working directory. As in
// Parse, a board that cannot be built becomes an empty 1x1 one.
solve::Board HardBoard(const std::string& name) {
  const std::string path = std::string(ROOKERY_SOURCE_DIR) + "/bench/hard/" + name;
  const auto checked = game::levelfile::CheckLevelFile(path, path);
  EXPECT_TRUE(checked.Ok()) << checked.Report();
  std::string why;
  return solve::BoardFromLevel(checked.file, why).value_or(solve::Board::Empty(1, 1));
}

TEST(Solve, GivesUpAtItsLimitsAndSaysWhich) {
  // A guard's board with tens of thousands of states and no win.
  const solve::Board board = HardBoard("01.txt");
  struct Limit {
    const char* name;
    size_t maxStates;
    double maxSeconds;
    bool limited, timedOut;
  };
  // A maxSeconds of 0 sets no time limit, as the first two rows expect. Running out of states sets
  // `limited` alone; running out of time sets `limited` and `timedOut` together, so a caller can
  // tell the two apart.
  const Limit kLimits[] = {
      {"none", 4'000'000, 0, false, false},
      {"states", 1000, 0, true, false},
      {"time", 4'000'000, 1e-9, true, true},
  };
  for (const Limit& l : kLimits) {
    solve::SolveOptions options;
    options.maxStates = l.maxStates;
    options.maxSeconds = l.maxSeconds;
    const solve::Solution s = solve::Solve(board, options);
    EXPECT_FALSE(s.found) << l.name;
    EXPECT_EQ(s.limited, l.limited) << l.name;
    EXPECT_EQ(s.timedOut, l.timedOut) << l.name;
    if (l.limited) {
      // Leaves 24 states of slack over the limit of 1000. For the time row it demands that the
      // clock is looked at within the first 1024 states, however small the time allowed.
      EXPECT_LE(s.explored, 1024u) << l.name;
    }
  }
}

TEST(Solve, ReportsHowFarItHasComeWhileItSearches) {
  solve::SolveOptions options;
  // With no interval between reports, even a fast search gives the three or more that the check
  // below needs.
  options.progressSeconds = 0;
  std::vector<size_t> seen;
  options.progress = [&](size_t states, double) { seen.push_back(states); };
  const solve::Solution s = solve::Solve(HardBoard("01.txt"), options);
  ASSERT_GT(seen.size(), 2u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // The search may go on after its last report, so the final count can be higher but never lower.
  EXPECT_LE(seen.back(), s.explored);
}

TEST(GuardClock, ItsLookupTablesAgreeWithTheGuardsPlacesFrameByFrame) {
  // Two guards crossing the hero's rows: a cell's standing table and a
  // point's touch bits say what asking about every frame says.
  const solve::Board b = Parse(
      "board\n # # # # # # #\n # H . g . E1 #\n # . . . . . #\n # . g2 . . . #\n"
      " # # # # # # #\nlegend\n  g = guard MoveDirection=Bottom Interval=0.5\n"
      "  g2 = guard MoveDirection=Right Interval=0.25\n");
  // Covers frames 0 to 600. The loops below ask about all 35 cells, walls included, at each of
  // those 601 frames.
  solve::GuardClock clock(b, 600);
  for (int row = 0; row < b.rows; ++row) {
    for (int column = 0; column < b.columns; ++column) {
      const int cell = b.CellOf(row, column);
      const solve::Point p = solve::CellPoint(b, cell);
      const std::vector<uint64_t>& bits = clock.TouchFrames(p);
      // Once a guard touches the point, this stays false. With a first touch at frame 130,
      // StandsSafely from 100 must say true up to frame 129 and false from 130 to 600.
      bool safe = true;  // from frame 100 on
      for (int f = 0; f <= 600; ++f) {
        ASSERT_EQ(solve::TouchesAt(bits, f), clock.Touches(f, p))
            << row << "," << column << "@" << f;
        if (f >= 100) safe = safe && !clock.Touches(f, p);
        if (f >= 100) {
          ASSERT_EQ(clock.StandsSafely(cell, p, 100, f), safe) << f;
        }
      }
      // Checked in one direction only: a point that is not near must stay untouched from frame 100
      // on, while a near one may turn out untouched as well.
      if (!clock.Near(p)) {
        EXPECT_TRUE(safe);
      }
    }
  }
}

}  // namespace
