// What an author is told about a level text (the editor's worker and
// rookery-solve --explain): the checker's messages, the shortest win with the
// board after each swipe, an unwinnable level and a dead end the board hides.
#include <gtest/gtest.h>

#include <fstream>

#include "tools/solve/Verdict.h"

namespace {

// `summary` is the whole text, line breaks included; `name` ends up in the test's name and must be
// unique and free of spaces.
struct Case {
  const char* name;
  const char* level;
  const char* summary;
};

// Rows and columns in the messages count from 1 and include the walls, so E0 in "# H # E0 #" is at
// column 4. In outmatched, one swipe left deals with E1, and the single sword brings the hero to
// level 2, short of 5. In guards_in_the_way the guard is walled in above and below and never
// clears the corridor. In hidden_dead_end, going right first means every later slide crosses row 4
// without stopping there, and only from that row can the hero reach column 2, where the left enemy
// stands.
const Case kCases[] = {
    {"one_swipe", "board\n  # # # #\n  # H E0 #\n  # # # #\n", "won in 1 swipe: right"},
    {"unwinnable", "board\n  # # # # #\n  # H # E0 #\n  # # # # #\n",
     "cannot be won\nclosest: the start, still to deal with: the level 0 enemy at row 2, column 4, "
     "out of reach"},
    {"outmatched", "board\n  # # # # # #\n  # E1 H S E5 #\n  # # # # # #\n",
     "cannot be won\nclosest: after 1 swipe, still to deal with: the level 5 enemy at row 2, "
     "column 5, stronger than the hero can become (level 2 at most)"},
    {"guards_in_the_way",
     "board\n  # # # # #\n  # H g E1 #\n  # # # # #\nlegend\n"
     "  g = guard MoveDirection=Top Interval=0.01\n",
     "cannot be won\nthe guards are in the way: without them it is won in 1 swipes (right)"},
    {"hidden_dead_end",
     "board\n"
     "  # # # # # #\n"
     "  # # . # E0 #\n"
     "  # E0 . # . #\n"
     "  # . . . . #\n"
     "  # # . H . #\n"
     "  # # # # # #\n",
     "won in 6 swipes: up, left, up, down, right, up\n"
     "a dead end the board does not show after: right"},
};

class VerdictSummary : public testing::TestWithParam<Case> {};

TEST_P(VerdictSummary, SaysWhatTheLevelIs) {
  EXPECT_EQ(solve::Judge(GetParam().level, "level.txt").Summary(), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(Levels, VerdictSummary, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `steps` must match in number, order and wording. For a level that cannot be won it holds the
// swipes to the closest board, and its last sentence does not say the level is won.
struct Told {
  const char* name;
  const char* level;
  std::vector<std::string> steps;  // StepSentence of each step
};

// Each swipe names what it does; for a level that cannot be won, the way to
// the closest board.
const Told kTold[] = {
    {"lever_door_barrel",
     "board\n  # # # # # # #\n  # H R . l E1 #\n  # # # # d # #\n  # # # # E1 # #\n"
     "  # # # # # # #\nlegend\n  l = lever targetLever=d\n  d = door\n",
     {"right: pushes the barrel; the barrel lands on the lever; the door opens (hero level 1)",
      "right: pushes the barrel; the barrel beats the level 1 enemy (hero level 1)",
      "right (hero level 1)", "down: beats the level 1 enemy; the level is won (hero level 1)"}},
    {"sword_and_pit",
     "board\n  # # # # # # #\n  # . H R _ E2 #\n  # # S # # # #\n  # # # # # # #\n",
     {"right: pushes the barrel; the barrel falls into the pit: the pit is filled (hero level 1)",
      "down: takes the sword (hero level 2)", "up (hero level 2)",
      "right: beats the level 2 enemy; the level is won (hero level 2)"}},
    {"guard_wait_in_seconds",
     "board\n # # # # # # #\n # H . g . E1 #\n # . . . . . #\n # . . . . . #\n # # # # # # #\n"
     "legend\n  g = guard MoveDirection=Bottom Interval=0.5\n",
     {"wait 0.67 s, then right: beats the level 1 enemy; the level is won (hero level 1; guard 1 "
      "at row 4, column 4)"}},
    {"portal_princess_closest",
     "board\n # # # # # # #\n # H . P # E1 #\n # # # # # # #\n # O . R . Q #\n # # # # # # #\n",
     {"right: goes through the portal; pushes the barrel; the barrel saves the princess (hero "
      "level 1)"}},
};

class VerdictSteps : public testing::TestWithParam<Told> {};

// A swipe with no event gives only its direction and the hero's level, like the third step of
// lever_door_barrel: right, which brings the hero above the open door in column 5 so that down can
// reach the enemy below it. In portal_princess_closest the enemy is walled in, so saving the
// princess is as far as the level goes.
TEST_P(VerdictSteps, NameWhatEachSwipeDoes) {
  const solve::Verdict v = solve::Judge(GetParam().level, "level.txt");
  std::vector<std::string> told;
  for (const solve::ExplainedStep& e : v.steps) told.push_back(solve::StepSentence(e));
  EXPECT_EQ(told, GetParam().steps) << v.Summary();
  EXPECT_EQ(solve::GridOf(v.start).empty(), false);
}

INSTANTIATE_TEST_SUITE_P(Levels, VerdictSteps, testing::ValuesIn(kTold),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Verdict, ReportsTheCheckersMessagesWithFileLineAndColumn) {
  const solve::Verdict v = solve::Judge("board\n  # H Z #\n", "mine.txt");
  EXPECT_EQ(v.kind, solve::Verdict::Kind::Invalid);
  EXPECT_NE(v.problems.find("mine.txt:2:7: "), std::string::npos) << v.problems;
  EXPECT_TRUE(v.steps.empty());
}

TEST(Verdict, ExplainsEachSwipeAsTheBoardAfterIt) {
  const solve::Verdict v = solve::Judge(
      "board\n  # # # # #\n  # H S E2 #\n  # . . R #\n  # . . _ #\n  # # # # #\n", "level.txt");
  // Both checks must stop the test, as the two steps are indexed below; the summary shows what the
  // level was judged to be instead.
  ASSERT_EQ(v.kind, solve::Verdict::Kind::Won) << v.Summary();
  ASSERT_EQ(v.steps.size(), 2u) << v.Summary();
  // The sword is taken and the hero's level raised; the enemy then goes.
  EXPECT_EQ(
      solve::GridOf(v.steps[0].level),
      "  #  #  #  #  #\n  #  .  H  E2 #\n  #  .  .  R  #\n  #  .  .  _  #\n  #  #  #  #  #\n");
  // The grid draws the hero as H at any level, so the raised level has to be looked for in the
  // level text's header.
  EXPECT_NE(v.steps[0].level.find("hero 2\n"), std::string::npos) << v.steps[0].level;
  // The hero ends on the beaten enemy's cell, and the barrel and pit that no swipe touched stay
  // where they were.
  EXPECT_EQ(
      solve::GridOf(v.steps[1].level),
      "  #  #  #  #  #\n  #  .  .  H  #\n  #  .  .  R  #\n  #  .  .  _  #\n  #  #  #  #  #\n");
}

TEST(Verdict, ALevelTooBigForTheLimitIsNoAnswerWithTheStatesSearched) {
  std::ifstream in(std::string(ROOKERY_SOURCE_DIR) + "/bench/hard/01.txt");
  // The empty braces are the end-of-stream iterator, so the whole file is read; the outer braces
  // keep this from being parsed as a function declaration.
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  solve::VerdictOptions options;
  options.maxStates = 1000;
  const solve::Verdict v = solve::Judge(text, "01.txt", options);
  EXPECT_EQ(v.kind, solve::Verdict::Kind::Limited);
  // Only the beginning is compared, since what follows "searched in" is a time that differs from
  // run to run.
  EXPECT_TRUE(v.Summary().starts_with("no answer within the limit: " +
                                      std::to_string(v.solution.explored) + " states searched in "))
      << v.Summary();
}

}  // namespace
