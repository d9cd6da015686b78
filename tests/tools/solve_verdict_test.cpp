// What an author is told about a level text (the editor's worker and
// rookery-solve --explain): the checker's messages, the shortest win with the
// board after each swipe, an unwinnable level and a dead end the board hides.
#include <gtest/gtest.h>

#include <fstream>

#include "tools/solve/Verdict.h"

namespace {

struct Case {
  const char* name;
  const char* level;
  const char* summary;
};

const Case kCases[] = {
    {"one_swipe", "board\n  # # # #\n  # H E0 #\n  # # # #\n", "won in 1 swipe: right"},
    {"unwinnable", "board\n  # # # # #\n  # H # E0 #\n  # # # # #\n", "cannot be won"},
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

TEST(Verdict, ReportsTheCheckersMessagesWithFileLineAndColumn) {
  const solve::Verdict v = solve::Judge("board\n  # H Z #\n", "mine.txt");
  EXPECT_EQ(v.kind, solve::Verdict::Kind::Invalid);
  EXPECT_NE(v.problems.find("mine.txt:2:7: "), std::string::npos) << v.problems;
  EXPECT_TRUE(v.steps.empty());
}

TEST(Verdict, ExplainsEachSwipeAsTheBoardAfterIt) {
  const solve::Verdict v = solve::Judge(
      "board\n  # # # # #\n  # H S E2 #\n  # . . R #\n  # . . _ #\n  # # # # #\n", "level.txt");
  ASSERT_EQ(v.kind, solve::Verdict::Kind::Won) << v.Summary();
  ASSERT_EQ(v.steps.size(), 2u) << v.Summary();
  // The sword is taken and the hero's level raised; the enemy then goes.
  EXPECT_EQ(
      solve::GridOf(v.steps[0].level),
      "  #  #  #  #  #\n  #  .  H  E2 #\n  #  .  .  R  #\n  #  .  .  _  #\n  #  #  #  #  #\n");
  EXPECT_NE(v.steps[0].level.find("hero 2\n"), std::string::npos) << v.steps[0].level;
  EXPECT_EQ(
      solve::GridOf(v.steps[1].level),
      "  #  #  #  #  #\n  #  .  .  H  #\n  #  .  .  R  #\n  #  .  .  _  #\n  #  #  #  #  #\n");
}

TEST(Verdict, ALevelTooBigForTheLimitIsNoAnswerWithTheStatesSearched) {
  std::ifstream in(std::string(ROOKERY_SOURCE_DIR) + "/bench/hard/01.txt");
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  solve::VerdictOptions options;
  options.maxStates = 1000;
  const solve::Verdict v = solve::Judge(text, "01.txt", options);
  EXPECT_EQ(v.kind, solve::Verdict::Kind::Limited);
  EXPECT_TRUE(v.Summary().starts_with("no answer within the limit: " +
                                      std::to_string(v.solution.explored) + " states searched in "))
      << v.Summary();
}

}  // namespace
