// The barrel: its planner, its roll, the fall into a pit, its contacts and its
// portal routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/board/OnLever.h"
#include "game/board/OnLeverTarget.h"

namespace leveltest {
namespace {

using game::RollController;

class Rolling : public BoardWorld {
 protected:
  // Plans a push of `barrel` along the heading after the scene has started.
  void Push(RollController* barrel, float heading = 0) {
    Frames(1);
    PushAlong(heading);
    barrel->TestTerrain();
  }
  static eng::GameObject Model(RollController* b) { return b->gameObject().Child(0); }
};

struct PlanCase {
  const char* name;
  // The board, the far edge first: the barrel at the foot of column 0 is
  // pushed towards +z, the hero stands out of its way.
  std::vector<std::string> rows;
  std::vector<std::string> legend;
  int stopRow;
  float stopY;
  int stopMarker;  // the marker whose probe ended the plan, 0 for none
};

class BarrelPlan : public Rolling, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(BarrelPlan, StopsWhereItsOwnRulesSay) {
  const PlanCase& c = GetParam();
  Build(c.rows, c.legend);
  RollController* barrel = BarrelAt(0, 0);
  Push(barrel);
  EXPECT_EQ(barrel->MoveVector3, Cell(0, c.stopRow, c.stopY));
  EXPECT_EQ(arrow.Position(), eng::Vec3(0, 999, 0)) << "the arrow goes back where it was";
  EXPECT_NEAR(glm::dot(arrow.Forward(), eng::Vec3(0, 0, 1)), 1, 1e-5) << "and keeps its turn";
  for (int n = 1; n <= 17; ++n) {
    const bool parked = c.stopMarker > 0 && n >= c.stopMarker;
    EXPECT_EQ(w.Find(std::to_string(n)).LocalPosition(),
              eng::Vec3(0, 0.1f, parked ? 999 : 5.0f * n))
        << "marker " << n;
  }
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Seventeen cells of floor ahead of the barrel.
std::vector<std::string> LongLane() {
  std::vector<std::string> rows(17, ". _");
  rows.front() = ". H";
  rows.push_back("R _");
  return rows;
}

const PlanCase kPlanCases[] = {
    {"WallAheadStays", {"# H", "R _"}, {}, 0, 2, 1},
    {"SwordStopsBefore", {"S H", ". _", "R _"}, {}, 1, 2, 2},
    {"BarrelStopsBefore", {"R H", ". _", "R _"}, {}, 1, 2, 2},
    {"DoorStopsBefore", {"D H", ". _", ". _", "R _"}, {}, 2, 2, 3},
    {"PrincessStopsBefore", {"Q H", ". _", "R _"}, {}, 1, 2, 2},
    {"EnemyStopsOn", {"E5 H", ".  _", "R  _"}, {}, 2, 2, 2},
    {"LeverStopsOn", {"l H", ". d", "R _"}, {"l = lever targetLever=d", "d = door"}, 2, 2, 2},
    {"TrapStopsOn", {"T H", ". _", "R _"}, {}, 2, 2, 2},
    {"PortalStopsOn", {"P H", ". O", "R _"}, {}, 2, 2, 2},
    {"PitThreeCellsAway", {". H", "_ _", ". _", ". _", "R _"}, {}, 3, 1.9f, 3},
    // The floor blocks' own tag is none the barrel stops for.
    {"UnknownTagIsFloor", {"# H", ". _", ". _", ". _", "R _"}, {}, 3, 2, 4},
    {"SeventeenCellsOfFloorStays", LongLane(), {}, 0, 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Board, BarrelPlan, ::testing::ValuesIn(kPlanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rolling, PlansAlongTheArrowsTurnAndParksTheMarkersFromTheStop) {
  Build({"H _ _ _", "R . . #"});
  RollController* barrel = BarrelAt(0, 0);
  Push(barrel, 90);
  EXPECT_TRUE(Near(barrel->MoveVector3, Cell(2, 0, 2)));
  EXPECT_EQ(w.Find("2").LocalPosition(), eng::Vec3(0, 0.1f, 10));
  for (int n = 3; n <= 17; ++n) {
    EXPECT_EQ(w.Find(std::to_string(n)).LocalPosition(), eng::Vec3(0, 0.1f, 999)) << n;
  }
}

TEST_F(Rolling, RollsAtSeventyFiveUnitsASecondWithItsAnimationOn) {
  Build({"# H", ". _", ". _", ". _", "R _"});
  RollController* barrel = BarrelAt(0, 0);
  Push(barrel);
  Frames(6);  // 0.1 s: 7.5 units
  EXPECT_NEAR(barrel->gameObject().Position().z, 7.5f, 1e-3);
  EXPECT_TRUE(Model(barrel).AnimationComponent().enabled);
  StepFor(0.2f);
  EXPECT_EQ(barrel->gameObject().Position(), Cell(0, 3, 2));
  EXPECT_FALSE(Model(barrel).AnimationComponent().enabled);
  EXPECT_FALSE(barrel->IsFall);
}

TEST_F(Rolling, FallsIntoAPitAndFillsItSoThatLaterProbesPassOver) {
  Build({"# H", ". _", ". _", "_ _", ". _", "R _", "R _"});
  RollController* first = BarrelAt(0, 1);
  RollController* second = BarrelAt(0, 0);
  Push(first);
  StepFor(0.5f);
  eng::GameObject o = first->gameObject();
  ASSERT_TRUE(first->IsFall);
  EXPECT_EQ(o.Tag(), "Untagged");
  EXPECT_EQ(o.LocalPosition(), eng::Vec3(0, -5, 15));
  EXPECT_EQ(o.Colliders()[0].center, eng::Vec3(0, 2.5f, 0));
  EXPECT_EQ(Model(first).LocalPosition(), eng::Vec3(0));
  EXPECT_NEAR(glm::dot(Model(first).Forward(), eng::Vec3(0, 1, 0)), 1, 1e-5);

  // The hero's probe over the pit now meets the filled pit as floor.
  const auto hit = w.Raycast({Cell(0, 3, 10.1f), {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, o);
  // So does another barrel's plan: it rolls over the pit to the wall.
  Push(second);
  EXPECT_EQ(second->MoveVector3, Cell(0, 5, 2));
  StepFor(0.5f);
  EXPECT_EQ(second->gameObject().Position(), Cell(0, 5, 2));
  EXPECT_FALSE(second->IsFall);
}

TEST_F(Rolling, LaidOutOverAPitFallsInItsFirstFrame) {
  Build({"H", "R"});
  RollController* barrel = BarrelAt(0, 0);
  barrel->gameObject().SetPosition(Cell(0, 0, 1.9f));
  Frames(1);
  EXPECT_TRUE(barrel->IsFall);
  Frames(1);
  EXPECT_EQ(barrel->gameObject().LocalPosition().y, -5);
}

// Off the board's edge there is no pit to fill: the barrel's picture drops
// into the water, frame by frame, and goes, while its rules' fallen pose holds.
// In a pit on the board the picture stays, filling it.
TEST_F(Rolling, OffTheEdgeItsBodyDropsIntoTheWaterAndInAPitItStays) {
  Build({"H _", "R _", ". _", "_ _", "R _"});
  RollController* over = BarrelAt(0, 0);
  RollController* off = BarrelAt(0, 3);
  Push(over);
  Push(off, 270);
  eng::GameObject body = Model(off).Child(0);
  ASSERT_TRUE(body);
  StepFor(0.1f);
  ASSERT_TRUE(off->IsFall);
  std::vector<float> heights;
  while (body.ActiveSelf() && heights.size() < 120) {
    heights.push_back(body.Position().y);
    Frames(1);
  }
  ASSERT_GT(heights.size(), 5u);
  EXPECT_LT(heights.size(), 60u) << "gone within a second";
  for (size_t i = 1; i < heights.size(); ++i) EXPECT_LT(heights[i], heights[i - 1]);
  EXPECT_TRUE(Near(off->gameObject().LocalPosition(), eng::Vec3(-5, -5, 15)));
  EXPECT_EQ(Model(off).LocalPosition(), eng::Vec3(0));

  StepFor(0.5f);
  ASSERT_TRUE(over->IsFall);
  eng::GameObject filling = Model(over).Child(0);
  EXPECT_TRUE(filling.ActiveSelf());
  EXPECT_EQ(filling.Position(), over->gameObject().Position());
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Rolling, KillsAnEnemyOfAnyLevel) {
  Build({".  H", ".  _", "E5 _", ".  _", "R  _"});
  const eng::GameObject orc = At("Enemy", 0, 2);
  RollController* barrel = BarrelAt(0, 0);
  Push(barrel);
  ASSERT_EQ(manager->numEnemy, 1);
  StepFor(0.5f);
  EXPECT_FALSE(orc);
  EXPECT_EQ(manager->numEnemy, 0);
  EXPECT_EQ(barrel->gameObject().Position(), Cell(0, 2, 2));
}

TEST_F(Rolling, StopsBeforeASwordAndLeavesIt) {
  Build({". H", ". _", "S _", ". _", "R _"});
  const eng::GameObject sword = At("Sword", 0, 2);
  RollController* barrel = BarrelAt(0, 0);
  Push(barrel);
  StepFor(0.5f);
  EXPECT_TRUE(sword);
  EXPECT_EQ(barrel->gameObject().Position(), Cell(0, 1, 2));
}

TEST_F(Rolling, TwoInARowTheFirstStopsInFrontOfTheSecond) {
  Build({"# H", ". _", ". _", "R _", ". _", "R _"});
  RollController* a = BarrelAt(0, 0);
  RollController* b = BarrelAt(0, 2);
  Push(a);
  StepFor(0.5f);
  EXPECT_EQ(a->gameObject().Position(), Cell(0, 1, 2));
  EXPECT_EQ(b->gameObject().Position(), Cell(0, 2, 2));
  EXPECT_EQ(b->MoveVector3, Cell(0, 2, 2));
}

TEST_F(Rolling, RemovesATrapTogetherWithItself) {
  Build({". H", ". _", "T _", ". _", "R _"});
  const eng::GameObject trap = At("Trap", 0, 2);
  RollController* barrel = BarrelAt(0, 0);
  const eng::GameObject o = barrel->gameObject();
  Push(barrel);
  StepFor(0.5f);
  EXPECT_FALSE(trap);
  EXPECT_FALSE(o);
}

// Lever l opens the door; lever m, thrown by the hero before, counts down the rock.
TEST_F(Rolling, ThrowsALeverItStopsOnAndLeavesAThrownOneAlone) {
  Build({". _ . _ d", ". _ . _ _", "l _ m _ _", ". _ . _ H", "R _ R _ k"},
        {"l = lever targetLever=d", "m = lever targetLever=k", "d = door", "k = rock numLever=3"});
  eng::GameObject door = At("Door", 4, 4).Child(0);
  const eng::GameObject lever = At("Lever", 0, 2);
  RollController* barrel = BarrelAt(0, 0);
  Push(barrel);
  StepFor(0.5f);
  EXPECT_EQ(barrel->gameObject().Position(), Cell(0, 2, 2));
  EXPECT_TRUE(door.Colliders().empty());
  EXPECT_EQ(lever.Get<game::OnLever>(), nullptr);

  // A lever already thrown by the hero: the barrel stops on it, nothing more.
  auto* rock = At<game::OnLeverTarget>("Rock", 4, 0);
  At<game::OnLever>("Lever", 2, 2)->DoLever();
  RollController* other = BarrelAt(2, 0);
  Push(other);
  StepFor(0.5f);
  EXPECT_EQ(other->gameObject().Position(), Cell(2, 2, 2));
  EXPECT_EQ(rock->numLever, 2);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Rolling, RescuesThePrincessFromTheCellBeforeHerOnce) {
  Build({". _ _ H", ". _ _ E0", "Q _ _ _", ". _ _ _", "R _ _ _"});
  auto* princess = At<game::PrincessController>("Princess", 0, 2);
  RollController* barrel = BarrelAt(0, 0);
  Push(barrel);
  ASSERT_EQ(manager->numEnemy, 2);
  StepFor(0.5f);
  EXPECT_EQ(barrel->gameObject().Position(), Cell(0, 1, 2));
  EXPECT_TRUE(princess->rescued);
  EXPECT_EQ(manager->numEnemy, 1);
  princess->SavePrincess();  // the hero stops beside her afterwards
  EXPECT_EQ(manager->numEnemy, 1);
}

// Her triggers reach every cell beside her, yet only a roll that ends in front
// of her, the way the barrel rolls, saves her: not one that stops beside her,
// nor one that passes her on the next lane.
TEST_F(Rolling, StoppingBesideOrPassingThePrincessLeavesHerWaiting) {
  Build({". _ # H", "# _ . _", ". Q . _", ". _ . _", "R _ R _"});
  auto* princess = At<game::PrincessController>("Princess", 1, 2);
  RollController* beside = BarrelAt(0, 0);
  RollController* passing = BarrelAt(2, 0);
  Push(beside);
  passing->TestTerrain();
  StepFor(0.5f);
  EXPECT_EQ(beside->gameObject().Position(), Cell(0, 2, 2));
  EXPECT_EQ(passing->gameObject().Position(), Cell(2, 3, 2));
  EXPECT_FALSE(princess->rescued);
  EXPECT_EQ(manager->numEnemy, 1);
}

TEST_F(Rolling, GoesThroughThePortalAndRollsOnWhileTheHeroCannotSteer) {
  Build({"_ _ _ _ _ H", ". _ _ # _ _", ". _ _ . _ _", "P _ _ . _ _", ". _ _ . _ _", "R _ _ O _ _"});
  game::Controll* hero = w.Find("Hero").Get<game::Controll>();
  RollController* barrel = BarrelAt(0, 0);
  const eng::GameObject o = barrel->gameObject();
  Push(barrel);

  std::vector<float> scales;  // one per frame while the hero cannot steer
  bool jumped = false;
  for (int frame = 0; frame < 400 && (scales.empty() || hero->DonntHit); ++frame) {
    Frames(1);
    if (!hero->DonntHit) continue;
    scales.push_back(o.LocalScale().x);
    EXPECT_EQ(o.LocalScale(), eng::Vec3(scales.back()));
    if (!jumped && o.Position().x > 0) {
      jumped = true;
      EXPECT_EQ(o.Position(), Cell(3, 0, 2)) << "the exit, at height 2";
      EXPECT_EQ(scales.back(), 0);
    }
  }
  std::vector<float> expected;
  for (int a = 100; a >= 0; --a) expected.push_back(a / 100.0f);
  expected.push_back(0);
  for (int a = 1; a <= 100; ++a) expected.push_back(a / 100.0f);
  ASSERT_EQ(scales.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(scales[i], expected[i]) << i;
  EXPECT_FALSE(hero->DonntHit);
  EXPECT_EQ(hero->portalRoutines, 0);
  EXPECT_EQ(barrel->MoveVector3, Cell(3, 3, 2)) << "rolls on the same way from the exit";
  StepFor(0.5f);
  EXPECT_EQ(o.Position(), Cell(3, 3, 2));
  EXPECT_EQ(arrow.Position(), eng::Vec3(0, 999, 0));
}

}  // namespace
}  // namespace leveltest
