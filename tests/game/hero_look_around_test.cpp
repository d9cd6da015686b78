// What lies each way from the knight, in words: for each piece that can end a
// slide, the distance and the words said, then the plan on show left as it
// stood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/hero/LookAround.h"

namespace {

// One board to look around on and the words expected from it. `said` is compared whole, so
// wording, punctuation and the order up, down, left, right all count. `legend` is needed where a
// letter stands for a linked piece, as the lever `l` that names its door `d`.
struct LookCase {
  std::string name;
  std::vector<std::string> board;
  std::vector<std::string> legend;
  int heroLevel;
  std::string language;
  std::string said;
};

// The fixture has the same name as the function under test, so the test bodies must write
// `game::LookAround` to reach the function.
class LookAround : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAround, SaysHowFarEachWayGoesAndWhatStopsIt) {
  const LookCase& c = GetParam();
  leveltest::LevelWorld level;
  leveltest::LevelLayout layout;
  layout.board = c.board;
  layout.legend = c.legend;
  layout.heroLevel = c.heroLevel;
  // The language is stored before the level starts, so the level already runs in it when the
  // answer is built.
  level.world.Prefs().SetString("languageName", c.language);
  level.Play(7, layout);
  // The question has no answer before the level's first frame, so the level runs for a while
  // first.
  level.Frames(40);
  EXPECT_EQ(game::LookAround(level.world), c.said);
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

// Distances count the cells the knight would travel. With "_  H  .  S" the sword is two columns
// away, and he ends on it: "2 cells". With "T  H  .  R  ." the barrel is also two columns away,
// but he stops beside it: "1 cell". Next to a wall, a closed door or the princess he travels
// nothing, and "he does not move" replaces the count. An enemy is beaten at an equal level, so
// level 1 beats E1 but not E2, and level 0 loses to E1.
INSTANTIATE_TEST_SUITE_P(
    Pieces, LookAround,
    ::testing::Values(
        LookCase{"Enemies_Sword_Hole",
                 {".  E1 .  .",  //
                  "_  H  .  S",  //
                  ".  E2 .  ."},
                 {},
                 1,
                 "en",
                 "the knight: level 1. up: 1 cell, the level 1 enemy, he beats it. down: 1 cell, "
                 "the level 2 enemy, too strong for him. left: 1 cell, a pit, he falls. right: 2 "
                 "cells, a sword"},
        LookCase{"Wall_Trap_Barrel",
                 {"#  #  #  #  #",  //
                  "T  H  .  R  .",  //
                  ".  E1 .  .  ."},
                 {},
                 0,
                 "en",
                 "the knight: level 0. up: he does not move, a wall. down: 1 cell, the level 1 "
                 "enemy, too strong for him. left: 1 cell, a trap, he is lost. right: 1 cell, a "
                 "barrel to push"},
        LookCase{"Door_Lever_Portal_Princess",
                 {"O  d  .  .",  //
                  "l  H  P  .",  //
                  ".  Q  .  ."},
                 {"l = lever targetLever=d", "d = door"},
                 0,
                 "en",
                 "the knight: level 0. up: he does not move, a closed door. down: he does not "
                 "move, the princess. left: 1 cell, a lever. right: 1 cell, a portal"},
        LookCase{"InChinese",
                 {".  E1 .  .",  //
                  "_  H  .  S",  //
                  ".  E2 .  ."},
                 {},
                 1,
                 "cn",
                 "骑士：等级1。上：1步，1级敌人，能击败。下：1步，2级敌人，无法击败。左：1步，坑，"
                 "会失败。右：2步，宝剑"}),
    [](const auto& info) { return info.param.name; });

// Asked while the player aims, the answer leaves his aim as it was: the same
// plan on show, sent by his release; asked before his first frame or
// mid-slide, there is no answer.
TEST(LookAroundAsked, LeavesTheAimOnShowAndCountsNoSwipe) {
  leveltest::LevelWorld level;
  leveltest::LevelLayout layout;
  layout.board = {"H  .  .  E1", "#  #  #  #"};
  layout.heroLevel = 1;
  level.Play(7, layout);
  EXPECT_EQ(game::LookAround(level.world), "") << "an answer before the level's first frame";
  level.Frames(40);
  game::Controll& hero = level.Hero();
  level.PointAt(level.Object("Hero"));
  level.Press();
  // The press and the stick are held without a release, so the plan to the right is on show while
  // the question is asked.
  level.Stick(1, 0);
  level.Frames(2);
  // The stop point, arrow and marker are copied before the question, to be compared with what
  // stands there after it.
  const eng::Vec3 stop = hero.movePos;
  const eng::Vec3 arrowAt = level.Object("OnHeroArrow").Position();
  const eng::Vec3 markerAt = level.Object("2").Position();
  // Without a planned target the comparisons below would prove little, so the test ends here if
  // the aim found none.
  ASSERT_TRUE(hero.targetWay);
  ASSERT_FALSE(game::LookAround(level.world).empty());
  EXPECT_TRUE(leveltest::Near(hero.movePos, stop));
  EXPECT_EQ(hero.targetWay.Tag(), "Enemy");
  EXPECT_TRUE(hero.doArrow2);
  EXPECT_EQ(hero.swipes, 0);
  EXPECT_TRUE(leveltest::Near(level.Object("OnHeroArrow").Position(), arrowAt));
  EXPECT_TRUE(leveltest::Near(level.Object("2").Position(), markerAt));
  // The release sends the plan that was on show before the question. Three frames later he is
  // still on his way over the three cells to the enemy.
  level.Stick(0, 0);
  level.Release();
  level.Frames(3);
  EXPECT_EQ(game::LookAround(level.world), "") << "an answer while he slides";
  level.Seconds(2.5f);
  // No language was chosen in this test, so the win is announced in Chinese. Beating the only
  // enemy, of his own level, wins the level.
  EXPECT_EQ(level.world.GetPlatform().Announced().back(), "过关了");
}

}  // namespace
