// Enemies, levers, doors, lever targets and the princess.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "game/board/OnLever.h"
#include "game/board/OnLeverTarget.h"

namespace leveltest {
namespace {

using game::OnEnemy;
using game::OnLever;
using game::OnLeverTarget;

class Pieces : public BoardWorld {
 protected:
  // Which look an enemy shows once the scene has started: true for child 0.
  static bool ShowsFirstLook(const OnEnemy* e) {
    const eng::GameObject o = e->gameObject();
    EXPECT_NE(o.Child(0).ActiveSelf(), o.Child(1).ActiveSelf()) << o.Name();
    return o.Child(0).ActiveSelf();
  }
  OnEnemy* EnemyAt(int c, int r) const { return At<OnEnemy>("Enemy", c, r); }
  // The door itself, under the holder the builder gives each door.
  eng::GameObject DoorAt(int c, int r) const { return At("Door", c, r).Child(0); }
  static void ExpectOpen(eng::GameObject door) {
    EXPECT_TRUE(door.Colliders().empty());
    EXPECT_FALSE(door.FindChild("shut").ActiveSelf()) << "the padlock stays over an open door";
    EXPECT_EQ(door.Child(0).LocalPosition(), eng::Vec3(-2.5f, 2.5f, 0));
    EXPECT_EQ(door.Child(1).LocalPosition(), eng::Vec3(2.5f, 2.5f, 0));
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(glm::dot(door.Child(k).Forward(), eng::Vec3(1, 0, 0)), 1, 1e-5);
    }
  }
};

TEST_F(Pieces, OrdinaryEnemiesAlternateLooksByColumn) {
  struct Case {
    float x;
    bool first;
  };
  // Besides the board's own columns, places no board has: the rule is the x.
  const Case cases[] = {{0, true},  {10, true},  {20, true},  {-10, true},
                        {5, false}, {15, false}, {-5, false}, {10.5f, false}};
  Build({"E0 E0 E0 E0", "E0 E0 E0 E0", "H  .  .  ."});
  std::vector<OnEnemy*> enemies;
  for (int k = 0; k < 8; ++k) {
    // Walks the two enemy rows from the near one: k = 5 is column 1, row 2.
    OnEnemy* e = EnemyAt(k % 4, 1 + k / 4);
    // The move has to come before the first frame, because the look is chosen when the scene
    // starts.
    e->gameObject().SetLocalPosition({cases[k].x, 0, 7});
    enemies.push_back(e);
  }
  Frames(1);
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_EQ(ShowsFirstLook(enemies[i]), cases[i].first) << "x = " << cases[i].x;
  }
}

TEST_F(Pieces, BossesShowTheirSecondLookOnEveryTenthLevel) {
  struct Case {
    int level;
    bool first;
  };
  const Case cases[] = {{1, true},   {5, true},   {9, true},  {11, true},
                        {10, false}, {20, false}, {30, false}};
  for (const Case& c : cases) {
    // At x 10 and x 5: the level decides, not the column.
    Build({". E2 . H", ". b  a ."}, {"a = boss1 level=2", "b = boss2 level=2"});
    // Build sets the level to 1, so this must follow it, and it must precede the first frame, when
    // the bosses pick their look.
    manager->level = c.level;
    OnEnemy* boss1 = w.Find("Boss1").Get<OnEnemy>();
    OnEnemy* boss2 = w.Find("Boss2").Get<OnEnemy>();
    OnEnemy* other = EnemyAt(1, 1);
    Frames(1);
    // By column, Boss1 at x 10 would show its first look on level 10, and Boss2 at x 5 its second
    // look on level 1. Both cases expect the opposite.
    EXPECT_EQ(ShowsFirstLook(boss1), c.first) << "Boss1, level " << c.level;
    EXPECT_EQ(ShowsFirstLook(boss2), c.first) << "Boss2, level " << c.level;
    EXPECT_FALSE(ShowsFirstLook(other)) << "an ordinary name follows its column";
  }
}

TEST_F(Pieces, EveryEnemyAndPrincessCountsInAtSceneStartWithItsBadge) {
  Build({"E0 E1 a Q", "H  .  . ."}, {"a = boss1 level=2"});
  Frames(1);
  // Two ordinary enemies, the boss and the princess; the hero is not counted.
  EXPECT_EQ(manager->numEnemy, 4);
  EXPECT_TRUE(w.Find("Enemy_0_1Stars"));
  EXPECT_TRUE(w.Find("Boss1Stars"));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Pieces, KillTakesTheEnemyOffTheCountOnceAndRemovesIt) {
  Build({"E3 E0", "H  ."});
  OnEnemy* e = EnemyAt(0, 1);
  Frames(1);
  ASSERT_EQ(manager->numEnemy, 2);
  // The handle is taken while the enemy lives, since e may not be used once the frame has removed
  // it. The handle then tests false.
  const eng::GameObject o = e->gameObject();
  o.SendMessage("Kill");
  // Removal waits for the frame, so the component can still be called here. The count must go from
  // 2 to 1, not to 0.
  e->Kill();  // a second touch in the same frame
  EXPECT_EQ(manager->numEnemy, 1);
  Frames(1);
  EXPECT_FALSE(o);
}

TEST_F(Pieces, KillDuringAnEndSequenceLeavesThePhaseValue) {
  Build({"E0 H"});
  OnEnemy* e = EnemyAt(0, 0);
  Frames(1);
  // numEnemy also carries the phase of an end sequence. Taking one off for a kill would turn that
  // marker into another value.
  manager->numEnemy = game::GameManager::kEndSequence;
  e->Kill();
  EXPECT_EQ(manager->numEnemy, game::GameManager::kEndSequence);
}

TEST_F(Pieces, APrincessCountsAsRescuedOnce) {
  Build({"Q E0", "H ."});
  auto* princess = At<game::PrincessController>("Princess", 0, 1);
  Frames(1);
  ASSERT_EQ(manager->numEnemy, 2);
  princess->SavePrincess();
  princess->SavePrincess();
  // The one left is the E0 enemy; a second subtraction would give 0.
  EXPECT_EQ(manager->numEnemy, 1);
  Frames(1);
  EXPECT_TRUE(princess->gameObject());  // she stays on the board
}

TEST_F(Pieces, ALeverOpensTwoDoorsOnceAndShowsItsHandleThrown) {
  Build({"l d e", "H . ."}, {"l = lever targetLever=d targetLever2=e", "d = door", "e = door"});
  eng::GameObject door1 = DoorAt(1, 1);
  eng::GameObject door2 = DoorAt(2, 1);
  door2.SetName("Gate");  // the second door is opened whatever its name
  OnLever* lever = At<OnLever>("Lever", 0, 1);
  eng::GameObject lo = lever->gameObject();
  // No frame has run yet, so the doors must open within the call itself and not in a later update.
  lever->DoLever();
  ExpectOpen(door1);
  ExpectOpen(door2);
  // Only the collider goes; the tag stays as it was.
  EXPECT_EQ(door1.Tag(), "Door");
  EXPECT_NEAR(glm::dot(lo.Right(), eng::Vec3(0, -1, 0)), 1, 1e-5);
  Frames(1);
  EXPECT_EQ(lo.Get<OnLever>(), nullptr);  // thrown once: the behaviour is gone
  EXPECT_TRUE(lo);
}

// Each lever and what it works show one number, a number a lever, in a mark
// on their cells; an obstacle's mark goes when it is worn away.
TEST_F(Pieces, LeversAndWhatTheyWorkShareANumberMark) {
  Build({"l d m k", "H . . ."},
        {"l = lever targetLever=d", "m = lever targetLever=k", "d = door", "k = rock numLever=1"});
  // The number marked on the cell of each piece, "" for none.
  auto mark = [&](eng::GameObject piece) {
    std::string found;
    for (eng::GameObject o : w.AllObjects()) {
      if (o.Name() != "leverLink") continue;
      const eng::Vec3 offset = o.Position() - piece.Position();
      if (std::abs(offset.x) < 2.5f && std::abs(offset.z) < 2.5f) found += o.Text3D().text;
    }
    return found;
  };
  eng::GameObject lever1 = At("Lever", 0, 1), lever2 = At("Lever", 2, 1);
  eng::GameObject door = DoorAt(1, 1), rock = At("Rock", 3, 1);
  EXPECT_EQ(mark(lever1), mark(door));
  EXPECT_EQ(mark(lever2), mark(rock));
  EXPECT_NE(mark(lever1), mark(lever2));
  EXPECT_EQ(mark(lever1).size(), 1u);
  EXPECT_EQ(mark(lever2).size(), 1u);
  EXPECT_EQ(mark(w.Find("Hero")), "") << "only levers and their targets are marked";
  lever2.Get<OnLever>()->DoLever();
  Frames(2);
  EXPECT_FALSE(w.Find("Rock_3_1")) << "the rock is worn away";
  int marks = 0;
  for (eng::GameObject o : w.AllObjects()) marks += o.Name() == "leverLink";
  EXPECT_EQ(marks, 3)
      << "the worn-away rock's mark stayed behind (the levers' and the door's stay)";
}

// A level file cannot give a lever on a rock a second target; a scene can.
TEST_F(Pieces, SecondLeverTargetPlaysNoPartWhenTheFirstIsNoDoor) {
  Build({"l d k", "H . ."}, {"l = lever targetLever=k", "k = rock numLever=3", "d = door"});
  OnLeverTarget* rock = At<OnLeverTarget>("Rock", 2, 1);
  eng::GameObject door = DoorAt(1, 1);
  OnLever* lever = At<OnLever>("Lever", 0, 1);
  lever->targetLever2 = door;
  lever->DoLever();
  EXPECT_EQ(rock->numLever, 2);
  EXPECT_EQ(door.Colliders().size(), 1u);
  EXPECT_TRUE(door.FindChild("shut").ActiveSelf()) << "a shut door lost its padlock";
}

// A level file cannot aim a lever at a wall; a scene can.
TEST_F(Pieces, LeverOnSomethingThatIsNeitherDoorNorTargetOnlyTurnsItself) {
  Build({"l d #", "H . ."}, {"l = lever targetLever=d", "d = door"});
  eng::GameObject wall = At("Wall", 2, 1);
  OnLever* lever = At<OnLever>("Lever", 0, 1);
  lever->targetLever = wall;
  lever->DoLever();
  EXPECT_EQ(wall.Colliders().size(), 1u);
  EXPECT_NEAR(glm::dot(lever->gameObject().Right(), eng::Vec3(0, -1, 0)), 1, 1e-5);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Pieces, ATargetOfTwoLeversGoesOnTheFrameAfterTheSecondThrow) {
  Build({"l m k", "H . ."},
        {"l = lever targetLever=k", "m = lever targetLever=k", "k = rock numLever=2"});
  const eng::GameObject o = At("Rock", 2, 1);
  Frames(1);
  At<OnLever>("Lever", 0, 1)->DoLever();
  // One throw is still owed after the first, so the rock has to survive further frames.
  Frames(2);
  EXPECT_TRUE(o);
  At<OnLever>("Lever", 1, 1)->DoLever();
  // The second throw brings the counter to 0, but the rock goes in its own frame step, not inside
  // DoLever.
  EXPECT_TRUE(o);
  Frames(1);
  EXPECT_FALSE(o);
}

TEST_F(Pieces, ATargetLaidOutWithNoThrowsLeftGoesInTheFirstFrame) {
  // No lever exists here, so the rock must check its counter by itself each frame and not just
  // when thrown.
  Build({"k H"}, {"k = rock numLever=0"});
  const eng::GameObject o = At("Rock", 0, 0);
  Frames(1);
  EXPECT_FALSE(o);
}

TEST_F(Pieces, DestroyTooCountsAnEnemyAsKilledAndRemovesAnythingElse) {
  Build({"x E0 S", "l k  .", "m j  H"},
        {"l = lever targetLever=k", "k = rock boomAndWather destroyToo=x", "x = enemy level=9",
         "m = lever targetLever=j", "j = rock destroyToo=S"});
  eng::GameObject orc = EnemyAt(0, 2)->gameObject();
  Frames(1);
  // The level 9 enemy x and the E0 beside it.
  ASSERT_EQ(manager->numEnemy, 2);
  At<OnLever>("Lever", 0, 1)->DoLever();
  Frames(1);
  EXPECT_FALSE(orc);
  EXPECT_EQ(manager->numEnemy, 1);
  EXPECT_TRUE(w.Find("fx_splash"));  // the splash of boomAndWather

  eng::GameObject sword = At("Sword", 2, 2);
  At<OnLever>("Lever", 0, 0)->DoLever();
  Frames(1);
  EXPECT_FALSE(sword);
  // Still the E0 alone: removing a sword must not touch the count, unlike the enemy before it,
  // which took it from 2 to 1.
  EXPECT_EQ(manager->numEnemy, 1);
}

}  // namespace
}  // namespace leveltest
