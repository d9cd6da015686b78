// The level plan the generator reads: the shipped plan keeps the level set's
// rules, a line sets each field of its recipe, and a mistake is named by
// file, line and column.
#include <gtest/gtest.h>

#include "tools/levelgen/Plan.h"

namespace {

using levelgen::Plan;
using levelgen::PlanError;

// What the level set's checks ask of the files the plan makes, asked of the
// plan itself: a boss on every tenth level and on no other, a princess in
// every block of ten and on the last level, and the tutorials where the game
// shows them.
TEST(LevelPlan, TheGeneratorsPlanKeepsTheLevelSetsRules) {
  const Plan plan = Plan::ReadFile(std::string(ROOKERY_SOURCE_DIR) + "/tools/levelgen/plan.txt");
  ASSERT_EQ(plan.Levels(), 120);
  for (int block = 0; block < 12; ++block) {
    bool princess = false;
    for (int level = block * 10 + 1; level <= block * 10 + 10; ++level) {
      EXPECT_EQ(plan.For(level).boss > 0, level % 10 == 0) << "level " << level;
      princess = princess || plan.For(level).princess;
    }
    EXPECT_TRUE(princess) << "levels " << block * 10 + 1 << " to " << block * 10 + 10;
  }
  EXPECT_TRUE(plan.For(120).princess);
  EXPECT_EQ(plan.For(4).tutorial, "tutor_sword");
  EXPECT_EQ(plan.For(96).tutorial, "Tips");
  EXPECT_EQ(plan.For(97).tutorial, "");
}

// Every whole number of a recipe in one row, so that a word read into the
// wrong field shows at once.
std::vector<int> Numbers(const levelgen::Recipe& r) {
  return {r.level,   r.minSwipes, r.maxSwipes, r.columns, r.rows,  r.heroLevel,
          r.enemies, r.boss,      r.swords,    r.doors,   r.rocks, r.rockLevers,
          r.traps,   r.holes,     r.barrels,   r.guards};
}

TEST(LevelPlan, ALineSetsEveryFieldAndTheRestKeepTheirDefaults) {
  const Plan plan = Plan::Read(
      "# the first level\n"
      "1  swipes 3-5  board 6x7  walls 0.1  enemies 2\n"
      "\n"
      "2\tswipes 4-6 board 7x9 walls 0.25 open-edges hero 2 enemies 3 boss 1 swords 2 doors 2 "
      "two-door-lever rocks 1 rock-levers 2 traps 1 holes 2 barrels 1 portal guards 1 princess "
      "needs fill,lever,guard hint axies4 comment \"a # kept\"  # a remark\r\n",
      "p.txt");
  ASSERT_EQ(plan.Levels(), 2);
  const levelgen::Recipe& a = plan.For(1);
  EXPECT_EQ(Numbers(a), std::vector<int>({1, 3, 5, 6, 7, 1, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(a.wallDensity, 0.1f);
  EXPECT_FALSE(a.openEdges || a.portal || a.princess || a.twoDoorLever);
  EXPECT_TRUE(a.needs.empty() && a.hint.empty() && a.comment.empty());
  EXPECT_EQ(a.tutorial, "tutor_axies");  // the game's own tutorial of level 1
  const levelgen::Recipe& b = plan.For(2);
  EXPECT_EQ(Numbers(b), std::vector<int>({2, 4, 6, 7, 9, 2, 3, 1, 2, 2, 1, 2, 1, 2, 1, 1}));
  EXPECT_FLOAT_EQ(b.wallDensity, 0.25f);
  EXPECT_TRUE(b.openEdges && b.twoDoorLever && b.portal && b.princess);
  EXPECT_EQ(b.needs, std::vector<std::string>({"fill", "lever", "guard"}));
  EXPECT_EQ(b.hint, "axies4");
  EXPECT_EQ(b.comment, "a # kept");
  EXPECT_THROW(plan.For(3), std::out_of_range);
}

TEST(LevelPlan, AMistakeIsNamedByFileLineAndColumn) {
  const std::string first = "1 swipes 2-4 board 6x7 walls 0.1 enemies 1\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"# nothing but a remark\n", "p.txt:1:1: the plan names no level"},
      {first + "3 swipes 2-4 board 6x7 walls 0.1 enemies 1\n",
       "p.txt:2:1: level 3 where level 2 comes next (levels are numbered from 1 in order)"},
      {"one swipes 2-4\n",
       "p.txt:1:1: the level number wants a whole number from 1 to 9999, "
       "not 'one'"},
      {"1 swipes 2-4 board 6x7 walls 0.1\n", "p.txt:1:1: level 1 has no 'enemies'"},
      {"1 swrods 1\n", "p.txt:1:3: unknown word 'swrods'"},
      {"1 enemies 1 swrods\n", "p.txt:1:13: unknown word 'swrods'"},
      {"1 enemies 1 enemies 2\n", "p.txt:1:13: 'enemies' is given twice"},
      {"1 enemies x\n", "p.txt:1:11: 'enemies' wants a whole number from 0 to 9, not 'x'"},
      {"1 barrels 5\n", "p.txt:1:11: 'barrels' wants a whole number from 0 to 4, not '5'"},
      {"1 hint\n", "p.txt:1:3: 'hint' wants a value after it"},
      {"1 swipes 5\n", "p.txt:1:10: 'swipes' wants MIN-MAX, not '5'"},
      {"1 swipes 5-3\n", "p.txt:1:10: the fewest swipes are more than the most"},
      {"1 board 6x12\n", "p.txt:1:11: 'board' wants a whole number from 6 to 11, not '12'"},
      {"1 walls 0,12\n", "p.txt:1:9: 'walls' wants a number from 0 to 0.5, not '0,12'"},
      {"1 walls 0.9\n", "p.txt:1:9: 'walls' wants a number from 0 to 0.5, not '0.9'"},
      {"1 needs sword,swim\n",
       "p.txt:1:15: 'swim' is not a mechanism (sword, lever, barrel, barrelkill, fill, portal, "
       "guard)"},
      {"1 swords 1 needs sword,sword\n", "p.txt:1:24: 'sword' is needed twice"},
      {"1 swipes 2-4 board 6x7 walls 0.1 enemies 1 barrels 1 needs barrel,fill\n",
       "p.txt:1:67: level 1 needs 'fill', which wants a barrel and a hole on the board"},
      {"1 swipes 2-4 board 6x7 walls 0.1 enemies 1 doors 1 two-door-lever\n",
       "p.txt:1:1: level 1 has a two-door lever but fewer than two doors"},
      {"1 comment plain\n", "p.txt:1:11: 'comment' wants a quoted text"},
      {"1 comment \"open\n", "p.txt:1:11: a quoted text that does not end"},
      {"1 \"swords\" 1\n", "p.txt:1:3: a quoted text where a word is expected"},
      {"1 hint no-key\n", "p.txt:1:8: 'hint' wants a string-table key, not 'no-key'"},
  };
  for (const Case& c : cases) {
    try {
      Plan::Read(c.text, "p.txt");
      ADD_FAILURE() << "no mistake found in: " << c.text;
    } catch (const PlanError& e) {
      EXPECT_EQ(e.what(), c.error) << c.text;
    }
  }
  EXPECT_THROW(Plan::ReadFile("no/such/plan.txt"), PlanError);
}

}  // namespace
