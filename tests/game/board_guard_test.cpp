// The patrolling guard: its start delay, its legs and looks, and its contact
// with the hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/board/TrapController.h"

namespace leveltest {
namespace {

using game::TrapController;

class Guard : public BoardWorld {
 protected:
  // The guard "g" of a board built with its legend line.
  TrapController* Make(const std::vector<std::string>& rows, const char* direction,
                       const char* interval) {
    Build(rows, {std::string("g = guard MoveDirection=") + direction + " Interval=" + interval});
    return w.Find("Guard_0_0").Get<TrapController>();
  }
  static eng::Vec3 Facing(const TrapController* g, int k) {
    return g->gameObject().Child(k).Forward();
  }
  // Both looks point along `dir`.
  static ::testing::AssertionResult Faces(const TrapController* g, const eng::Vec3& dir) {
    for (int k = 0; k < 2; ++k) {
      if (!Near(Facing(g, k), dir)) return Near(Facing(g, k), dir) << " (look " << k << ")";
    }
    return ::testing::AssertionSuccess();
  }
  int Defeats() const { return Journal::Count(journal.messages, "GameManager:Defeat"); }
};

TEST_F(Guard, TopWaitsHalfASecondThenWalksTwoCellsOutAndBack) {
  TrapController* g = Make({". H", ". _", "g _"}, "Top", "0.5");
  const eng::GameObject o = g->gameObject();
  const float step = 20 * kFrame;
  Frames(30);  // 0.5 s
  EXPECT_EQ(o.Position(), eng::Vec3(0));
  EXPECT_FALSE(g->IsTrap);
  Frames(1);
  EXPECT_TRUE(g->IsTrap);
  EXPECT_TRUE(g->Patrolling);
  EXPECT_EQ(g->RotY1, eng::Vec3(0, 0, 0));
  EXPECT_EQ(g->RotY2, eng::Vec3(0, 180, 0));
  // Two cycles: note the game time and place of every turn.
  std::vector<std::pair<float, float>> turns;  // (time, z)
  bool patrolling = true;
  while (turns.size() < 4) {
    Frames(1);
    if (g->Patrolling != patrolling) {
      patrolling = g->Patrolling;
      turns.emplace_back(w.Time(), o.Position().z);
    } else {
      EXPECT_TRUE(Faces(g, {0, 0, patrolling ? 1.0f : -1.0f})) << "at " << w.Time();
    }
    ASSERT_LT(w.Time(), 5);
  }
  // Each leg lasts Interval, give or take the frame that ends its wait, and
  // covers 20 units a second.
  std::pair<float, float> from{0.5f + kFrame, 0};
  for (size_t k = 0; k < turns.size(); ++k) {
    const float duration = turns[k].first - from.first;
    EXPECT_GE(duration, 0.5f - 1e-3f) << "leg " << k;
    EXPECT_LE(duration, 0.5f + kFrame + 1e-3f) << "leg " << k;
    const float walked = turns[k].second - from.second;
    EXPECT_NEAR(walked, (k % 2 == 0 ? 20 : -20) * duration, step + 1e-3f) << "leg " << k;
    from = turns[k];
  }
  EXPECT_EQ(o.Position().x, 0);
}

TEST_F(Guard, LeftFacesMinusXOutAndPlusXBack) {
  TrapController* g = Make({"H _", "g ."}, "Left", "0.25");
  const eng::GameObject o = g->gameObject();
  StepFor(0.5f + 0.15f);
  EXPECT_LT(o.Position().x, -1);
  EXPECT_EQ(o.Position().z, 0);
  EXPECT_TRUE(Faces(g, {-1, 0, 0}));
  StepFor(0.25f);
  EXPECT_FALSE(g->Patrolling);
  EXPECT_TRUE(Faces(g, {1, 0, 0}));
}

TEST_F(Guard, IntervalZeroFlipsEveryFrameAndStaysInPlace) {
  TrapController* g = Make({"H _", "g ."}, "Right", "0.01");
  g->Interval = 0;  // below what a level file may hold
  const eng::GameObject o = g->gameObject();
  StepFor(0.6f);
  ASSERT_TRUE(g->IsTrap);
  bool last = g->Patrolling;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    // The walk of this frame used the leg before the routine turned it.
    EXPECT_TRUE(Faces(g, {last ? 1.0f : -1.0f, 0, 0})) << "frame " << i;
    EXPECT_NE(g->Patrolling, last) << "frame " << i;
    last = g->Patrolling;
    EXPECT_LE(std::abs(o.Position().x), 2 * 20 * kFrame);
  }
}

TEST_F(Guard, AnUnknownDirectionStandsStillLookingAlongZ) {
  TrapController* g = Make({"H", "g"}, "Top", "0.25");
  g->MoveDirection = static_cast<TrapController::Direction>(7);
  StepFor(1.5f);
  EXPECT_EQ(g->gameObject().Position(), eng::Vec3(0));
  EXPECT_EQ(g->RotY1, eng::Vec3(0));
  EXPECT_TRUE(Faces(g, {0, 0, 1}));
}

TEST_F(Guard, TouchingTheHeroDuringTheStartDelayLosesTheLevel) {
  Make({"g H"}, "Top", "0.5");
  w.Find("Hero").SetPosition(Cell(0, 0));  // on the guard's own cell
  Frames(1);
  EXPECT_EQ(Defeats(), 1);
}

TEST_F(Guard, MeetsTheHeroWhenTheirPathsCross) {
  // Right from cell 0 over 0.5 s legs: the guard reaches the hero on cell 2
  // late in its first leg, not before it sets off.
  Make({"g . H"}, "Right", "0.5");
  StepFor(0.6f);
  EXPECT_EQ(Defeats(), 0);
  StepFor(0.5f);
  EXPECT_EQ(Defeats(), 1);
}

TEST_F(Guard, OtherObjectsTouchingItChangeNothing) {
  TrapController* g = Make({"#  _ H", "E0 _ _", "g  R _"}, "Top", "0.25");
  game::RollController* barrel = BarrelAt(1, 0);
  barrel->gameObject().SetPosition(Cell(0, 0, 2));  // on the guard's own cell
  StepFor(1.5f);
  EXPECT_EQ(Defeats(), 0);
  EXPECT_TRUE(barrel->gameObject()) << "a guard tagged other than \"Trap\" leaves barrels be";
  EXPECT_TRUE(g->IsTrap);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace leveltest
