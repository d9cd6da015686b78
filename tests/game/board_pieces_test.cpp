// Enemies, levers, doors, lever targets and the princess.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/board/OnLever.h"
#include "game/board/OnLeverTarget.h"

namespace boardtest {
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
  game::OnLever* Lever(int c, int r, eng::GameObject target, eng::GameObject target2 = {}) {
    auto* lever = Piece("lever", "Lever", c, r).Add<OnLever>();
    lever->targetLever = target;
    lever->targetLever2 = target2;
    return lever;
  }
  OnLeverTarget* Obstacle(int numLever, eng::GameObject destroyToo = {}, bool boom = false) {
    auto* t = Piece("rock", "Wall", 4, 4).Add<OnLeverTarget>();
    t->numLever = numLever;
    t->destroyToo = destroyToo;
    t->boomAndWather = boom;
    return t;
  }
  static void ExpectOpen(eng::GameObject door) {
    EXPECT_TRUE(door.Colliders().empty());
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
  const Case cases[] = {{0, true},  {10, true},  {20, true},  {-10, true},
                        {5, false}, {15, false}, {-5, false}, {10.5f, false}};
  std::vector<OnEnemy*> enemies;
  for (const Case& c : cases) {
    OnEnemy* e = Enemy("enemy", 0, 0, 0);
    e->gameObject().SetLocalPosition({c.x, 0, 7});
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
    manager->level = c.level;
    // At x 10 and x 5: the level decides, not the column.
    OnEnemy* boss1 = Enemy("Boss1", 2, 0, 2);
    OnEnemy* boss2 = Enemy("Boss2", 1, 0, 2);
    OnEnemy* other = Enemy("Boss3", 1, 1, 2);
    Frames(1);
    EXPECT_EQ(ShowsFirstLook(boss1), c.first) << "Boss1, level " << c.level;
    EXPECT_EQ(ShowsFirstLook(boss2), c.first) << "Boss2, level " << c.level;
    EXPECT_FALSE(ShowsFirstLook(other)) << "an ordinary name follows its column";
    for (OnEnemy* e : {boss1, boss2, other}) w.Destroy(e->gameObject());
    Frames(1);
  }
}

TEST_F(Pieces, EveryEnemyAndPrincessCountsInAtSceneStartWithItsBadge) {
  manager->numEnemy = 0;
  Enemy("orc", 0, 0, 0);
  Enemy("troll", 1, 0, 1);
  Enemy("Boss1", 2, 0, 2);
  Princess(3, 0);
  Frames(1);
  EXPECT_EQ(manager->numEnemy, 4);
  EXPECT_TRUE(w.Find("orcStars"));
  EXPECT_TRUE(w.Find("Boss1Stars"));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Pieces, KillTakesTheEnemyOffTheCountOnceAndRemovesIt) {
  OnEnemy* e = Enemy("orc", 0, 0, 3);
  Enemy("troll", 1, 0, 0);
  Frames(1);
  ASSERT_EQ(manager->numEnemy, 2);
  const eng::GameObject o = e->gameObject();
  o.SendMessage("Kill");
  e->Kill();  // a second touch in the same frame
  EXPECT_EQ(manager->numEnemy, 1);
  Frames(1);
  EXPECT_FALSE(o);
}

TEST_F(Pieces, KillDuringAnEndSequenceLeavesThePhaseValue) {
  OnEnemy* e = Enemy("orc", 0, 0, 0);
  Frames(1);
  manager->numEnemy = game::GameManager::kEndSequence;
  e->Kill();
  EXPECT_EQ(manager->numEnemy, game::GameManager::kEndSequence);
}

TEST_F(Pieces, APrincessCountsAsRescuedOnce) {
  auto* princess = Princess(0, 0);
  Enemy("orc", 1, 0, 0);
  Frames(1);
  ASSERT_EQ(manager->numEnemy, 2);
  princess->SavePrincess();
  princess->SavePrincess();
  EXPECT_EQ(manager->numEnemy, 1);
  Frames(1);
  EXPECT_TRUE(princess->gameObject());  // she stays on the board
}

TEST_F(Pieces, ALeverOpensTwoDoorsOnceAndShowsItsHandleThrown) {
  eng::GameObject door1 = Door(1, 0);
  eng::GameObject door2 = Door(2, 0);
  door2.SetName("Gate");  // the second door is opened whatever its name
  OnLever* lever = Lever(0, 0, door1, door2);
  eng::GameObject lo = lever->gameObject();
  lever->DoLever();
  ExpectOpen(door1);
  ExpectOpen(door2);
  EXPECT_EQ(door1.Tag(), "Door");
  EXPECT_NEAR(glm::dot(lo.Right(), eng::Vec3(0, -1, 0)), 1, 1e-5);
  Frames(1);
  EXPECT_EQ(lo.Get<OnLever>(), nullptr);  // thrown once: the behaviour is gone
  EXPECT_TRUE(lo);
}

TEST_F(Pieces, SecondLeverTargetPlaysNoPartWhenTheFirstIsNoDoor) {
  OnLeverTarget* rock = Obstacle(3);
  eng::GameObject door = Door(2, 0);
  Lever(0, 0, rock->gameObject(), door)->DoLever();
  EXPECT_EQ(rock->numLever, 2);
  EXPECT_EQ(door.Colliders().size(), 1u);
}

TEST_F(Pieces, LeverOnSomethingThatIsNeitherDoorNorTargetOnlyTurnsItself) {
  eng::GameObject wall = Piece("wall", "Wall", 3, 3);
  OnLever* lever = Lever(0, 0, wall);
  lever->DoLever();
  EXPECT_EQ(wall.Colliders().size(), 1u);
  EXPECT_NEAR(glm::dot(lever->gameObject().Right(), eng::Vec3(0, -1, 0)), 1, 1e-5);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(Pieces, ATargetOfTwoLeversGoesOnTheFrameAfterTheSecondThrow) {
  OnLeverTarget* rock = Obstacle(2);
  const eng::GameObject o = rock->gameObject();
  Frames(1);
  Lever(0, 0, o)->DoLever();
  Frames(2);
  EXPECT_TRUE(o);
  Lever(1, 0, o)->DoLever();
  EXPECT_TRUE(o);
  Frames(1);
  EXPECT_FALSE(o);
}

TEST_F(Pieces, ATargetLaidOutWithNoThrowsLeftGoesInTheFirstFrame) {
  const eng::GameObject o = Obstacle(0)->gameObject();
  Frames(1);
  EXPECT_FALSE(o);
}

TEST_F(Pieces, DestroyTooCountsAnEnemyAsKilledAndRemovesAnythingElse) {
  eng::GameObject orc = Enemy("orc", 0, 0, 9)->gameObject();
  Enemy("troll", 1, 0, 0);
  Frames(1);
  ASSERT_EQ(manager->numEnemy, 2);
  Obstacle(0, orc, true);
  Frames(1);
  EXPECT_FALSE(orc);
  EXPECT_EQ(manager->numEnemy, 1);
  EXPECT_TRUE(w.Find("effect5"));  // the splash of boomAndWather

  eng::GameObject crate = Piece("crate", "Enemyish", 2, 2);
  Obstacle(0, crate);
  Frames(1);
  EXPECT_FALSE(crate);
  EXPECT_EQ(manager->numEnemy, 1);
}

}  // namespace
}  // namespace boardtest
