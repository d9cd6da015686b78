// The move planner: one planning pass along +X from the hero, row by row of
// its plan table, and what it shows (markers, at most one stop indicator).
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"

namespace {

using leveltest::LevelLayout;
using leveltest::LevelWorld;

struct PlanCase {
  const char* name;
  const char* row;  // the board: one row in the level format, the hero first, heading +X
  int heroLevel;
  int stopCell;        // column of movePos
  const char* target;  // "" for none
  bool dead;
  const char* indicator;  // the one indicator in view, "" for none
  int shownMarkers;       // markers left in place (not parked)
};

// A stop point no pass computes: each pass must write its own.
const eng::Vec3 kPrevious{-7, 0, -7};

class HeroPlanTable : public testing::TestWithParam<PlanCase> {
 protected:
  void Plan(float heading) {
    eng::GameObject arrow = level.Object("OnHeroArrow");
    arrow.SetPosition(level.Object("Hero").Position());
    arrow.SetEulerAngles({0, heading, 0});
    arrow.Get<game::OnHeroArrow>()->BuildPlanes();
  }
  std::string IndicatorInView() const {
    std::string shown;
    for (const char* name : {"sky", "kill", "notkill"}) {
      if (level.Object(name).Position().y < 500) shown += name;
    }
    return shown;
  }
  int ShownMarkers() const {
    int n = 0;
    for (int k = 1; k <= 17; ++k) n += level.Object(std::to_string(k)).LocalPosition().z < 900;
    return n;
  }
  LevelWorld level;
};

TEST_P(HeroPlanTable, PlansTheSlide) {
  const PlanCase& c = GetParam();
  LevelLayout layout;
  layout.board = {c.row};
  // A lever needs a target to be a lever at all.
  if (std::string(c.row).find('l') != std::string::npos) {
    layout.legend = {"l = lever targetLever=d", "d = door"};
  }
  layout.heroLevel = c.heroLevel;
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  game::Controll& hero = level.Hero();
  hero.movePos = kPrevious;
  Plan(90);
  const eng::Vec3 expected = level.Cell(c.stopCell, 0);
  EXPECT_NEAR(hero.movePos.x, expected.x, 1e-3f);
  EXPECT_EQ(hero.movePos.y, 0);
  EXPECT_NEAR(hero.movePos.z, expected.z, 1e-3f);
  EXPECT_EQ(hero.targetWay ? hero.targetWay.Name() : "", c.target);
  EXPECT_EQ(hero.deadStep, c.dead);
  EXPECT_EQ(IndicatorInView(), c.indicator);
  EXPECT_EQ(ShownMarkers(), c.shownMarkers);
  EXPECT_EQ(level.log.ErrorCount(), 0);
  if (std::string(c.indicator) == "sky" || std::string(c.indicator) == "kill" ||
      std::string(c.indicator) == "notkill") {
    const eng::Vec3 at = level.Object(c.indicator).Position();
    EXPECT_NEAR(at.x, level.Cell(c.stopCell, 0).x, 1e-3f) << "indicator on the stop cell";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HeroPlanTable,
    testing::Values(PlanCase{"Hole", "H . _", 0, 2, "", true, "sky", 1},
                    PlanCase{"HoleFirst", "H _", 0, 1, "", true, "sky", 0},
                    PlanCase{"EnemySameLevel", "H . E1 .", 1, 2, "Enemy_2_0", false, "kill", 1},
                    PlanCase{"EnemyStronger", "H . E1 .", 0, 2, "Enemy_2_0", true, "notkill", 1},
                    PlanCase{"Wall", "H . . #", 0, 2, "Wall_3_0", false, "", 2},
                    PlanCase{"WallFirst", "H #", 0, 0, "Wall_1_0", false, "", 0},
                    PlanCase{"Sword", "H . S .", 0, 2, "Sword_2_0", false, "kill", 1},
                    PlanCase{"Lever", "H l d", 0, 1, "Lever_1_0", false, "kill", 0},
                    PlanCase{"TrapAnywhere", "H . . . T .", 0, 4, "", true, "notkill", 3},
                    PlanCase{"Barrel", "H . . R", 0, 2, "Barrel_3_0", false, "", 2},
                    PlanCase{"BarrelFirst", "H R", 0, 0, "Barrel_1_0", false, "", 0},
                    PlanCase{"Portal", "H . . P . O", 0, 3, "Portal_3_0", false, "", 2},
                    PlanCase{"DoorClosed", "H . D", 0, 1, "", false, "", 1},
                    PlanCase{"PrincessFirst", "H Q", 0, 0, "Princess_1_0", false, "", 0},
                    // The floor's own tag is none the planner stops for.
                    PlanCase{"OtherTagIsFloor", "H . . #", 0, 2, "Wall_3_0", false, "", 2}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// Seventeen cells of floor ahead and nothing that stops the slide (the
// widest board is 7 cells, so the run goes up a board of 18 rows): the stop
// point is the hero's own cell, and every marker stays in place.
TEST_F(HeroPlanTable, SeventeenCellsOfFloorAheadPlanNoMove) {
  LevelLayout layout;
  layout.board = std::vector<std::string>(17, ".");
  layout.board.push_back("H");
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  game::Controll& hero = level.Hero();
  hero.movePos = kPrevious;
  Plan(0);
  EXPECT_TRUE(leveltest::Near(hero.movePos, level.Cell(0, 17)));
  EXPECT_FALSE(hero.targetWay);
  EXPECT_FALSE(hero.deadStep);
  EXPECT_EQ(IndicatorInView(), "");
  EXPECT_EQ(ShownMarkers(), 17);
}

// An opened door has lost its collider: the probe sees the floor under it.
TEST_F(HeroPlanTable, OpenedDoorIsPassedOver) {
  LevelLayout layout;
  layout.board = {"H . D . #"};
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  level.Object("Door").Colliders().clear();
  Plan(90);
  EXPECT_NEAR(level.Hero().movePos.x, level.Cell(3, 0).x, 1e-3f);
  EXPECT_EQ(level.Hero().targetWay.Name(), "Wall_4_0");
}

// Each pass first lifts all three indicators, so the last one placed is the
// only one in view; one that is never placed keeps climbing.
TEST_F(HeroPlanTable, SecondPassLiftsEveryIndicatorFirst) {
  LevelLayout layout;
  layout.board = {"_ .", "H E1", "T ."};
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  Plan(90);  // enemy of level 1: "notkill"
  EXPECT_EQ(IndicatorInView(), "notkill");
  Plan(0);  // a hole above the hero: "sky"
  EXPECT_EQ(IndicatorInView(), "sky");
  Plan(180);  // the trap below: "notkill" again, "sky" lifted
  EXPECT_EQ(IndicatorInView(), "notkill");
  Plan(270);  // nothing to the left: a hole
  EXPECT_EQ(IndicatorInView(), "sky");
  EXPECT_GT(level.Object("kill").Position().y, 3 * 999.0f);
}

}  // namespace
