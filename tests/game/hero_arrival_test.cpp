// Arrival resolution: what each kind of stop does (sounds, effects, messages,
// defeat), swords, and the portal jump with the automatic slide after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/board/RollController.h"

namespace {

using leveltest::Journal;
using leveltest::LevelLayout;
using leveltest::LevelWorld;
using Names = std::vector<std::string>;

struct ArrivalCase {
  const char* name;
  const char* row;  // in the level format; the hero slides right along it
  int heroLevel;
  Names sounds;  // from the slide on
  Names spawns;
  bool kill;    // the enemy received "Kill"
  bool defeat;  // "Defeat" reached the level manager
};

class HeroArrival : public testing::TestWithParam<ArrivalCase> {
 protected:
  LevelWorld level;
};

TEST_P(HeroArrival, ResolvesThePlan) {
  const ArrivalCase& c = GetParam();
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
  level.journal.Clear();
  level.Swipe(1, 0);
  level.Seconds(0.5f);
  EXPECT_EQ(level.journal.sounds, c.sounds);
  EXPECT_EQ(level.journal.spawns, c.spawns);
  EXPECT_EQ(Journal::Count(level.journal.messages, "Enemy_2_0:Kill"), c.kill ? 1 : 0);
  EXPECT_EQ(Journal::Count(level.journal.messages, "GameManager:Defeat"), c.defeat ? 1 : 0);
  EXPECT_EQ(static_cast<bool>(level.world.Find("Hero")), !c.defeat);
  // A defeat leaves the knight's model lying on his back where he fell.
  const eng::GameObject fallen = level.world.Find("fallenKnight");
  ASSERT_EQ(static_cast<bool>(fallen), c.defeat);
  if (fallen) {
    EXPECT_NEAR(fallen.Up().y, 0.0f, 1e-4f);
  }
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

// A defeat's end sequence starts in the frame of the arrival: "s_defeat" and
// effect 4 follow.
INSTANTIATE_TEST_SUITE_P(
    Stops, HeroArrival,
    testing::Values(
        ArrivalCase{"BeatenEnemy",
                    "H . E1",
                    1,
                    {"s_slide", "s_hit"},
                    {"fx_hit", "fx_hitShards"},
                    true,
                    false},
        ArrivalCase{"StrongerEnemy",
                    "H . E1",
                    0,
                    {"s_slide", "s_defeat"},
                    {"fx_hit", "fx_hitShards", "fx_defeat"},
                    false,
                    true},
        ArrivalCase{"Hole",
                    "H . _",
                    0,
                    {"s_slide", "s_splash", "s_defeat"},
                    {"fx_splash", "fx_defeat"},
                    false,
                    true},
        ArrivalCase{"Trap",
                    "H . T",
                    0,
                    {"s_slide", "s_splash", "s_defeat"},
                    {"fx_splash", "fx_defeat"},
                    false,
                    true},
        ArrivalCase{"ClosedDoor", "H . D", 0, {"s_slide", "s_splash"}, {}, false, false},
        ArrivalCase{"Wall", "H . #", 0, {"s_slide"}, {}, false, false},
        ArrivalCase{"Lever", "H . l d", 0, {"s_slide", "s_lever"}, {}, false, false},
        ArrivalCase{
            "Sword", "H . S", 0, {"s_slide", "s_weapon"}, {"badge", "fx_sword"}, false, false}),
    [](const testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

class HeroTurn : public testing::Test {
 protected:
  LevelWorld level;
};

TEST_F(HeroTurn, TwoSwordsRaiseTheLevelByTwoAndRenewTheBadgeEachTime) {
  LevelLayout layout;
  layout.board = {"H S S #"};
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  level.Swipe(1, 0);
  level.Seconds(0.3f);
  level.Swipe(1, 0);
  level.Seconds(0.3f);
  EXPECT_EQ(level.Hero().level, 2);
  EXPECT_EQ(Journal::Count(level.journal.spawns, "badge"), 3) << "scene start and two swords";
  int badges = 0;
  for (eng::GameObject o : level.world.AllObjects()) badges += o.Name() == "HeroStars";
  EXPECT_EQ(badges, 1);
  EXPECT_FALSE(level.world.Find("Sword_1_0") || level.world.Find("Sword_2_0"));
}

TEST_F(HeroTurn, SavingThePrincessTakesHerOffTheCount) {
  LevelLayout layout;
  layout.board = {"H . Q"};
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  EXPECT_EQ(level.Manager().numEnemy, 2);
  level.Swipe(1, 0);
  level.Seconds(0.3f);
  EXPECT_EQ(level.Manager().numEnemy, 1);
}

// The portal: 101 shrinking sizes, the jump at size 0, 100 growing sizes, then
// an automatic slide from the exit along the same heading. Nothing steers the
// hero meanwhile, not even a press on the board and its release.
TEST_F(HeroTurn, PortalJumpThenSlidesOnFromTheExit) {
  LevelLayout layout;
  layout.board = {"H . P _", "O . . #"};
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  level.Swipe(1, 0);
  game::Controll& hero = level.Hero();
  int frames = 0;
  while (hero.portalRoutines == 0 && frames++ < 60) level.Frames(1);
  ASSERT_EQ(hero.portalRoutines, 1);
  EXPECT_TRUE(hero.DonntHit);
  level.Frames(50);
  level.PointAt(level.Object("Floor"));
  level.Press();
  level.Stick(0, -1);
  level.Frames(2);
  level.Release();
  EXPECT_TRUE(hero.DonntHit) << "a release during the jump leaves the guard on";
  EXPECT_EQ(hero.oldRotY, 90);
  level.Stick(0, 0);
  int jumpFrame = -1;
  for (int i = 0; i < 250 && hero.portalRoutines > 0; ++i) {
    level.Frames(1);
    if (jumpFrame < 0 && leveltest::Near(level.Object("Hero").Position(), level.Cell(0, 1))) {
      jumpFrame = i;
      EXPECT_EQ(level.Object("Hero").LocalScale(), eng::Vec3(0));
    }
  }
  EXPECT_GE(jumpFrame, 0);
  EXPECT_EQ(hero.portalRoutines, 0);
  EXPECT_FALSE(hero.DonntHit);
  EXPECT_EQ(level.Object("Hero").LocalScale(), eng::Vec3(1));
  level.Seconds(0.5f);
  EXPECT_TRUE(leveltest::Near(level.Object("Hero").Position(), level.Cell(2, 1)));
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

// A barrel pushed into the portal keeps the hero from being steered until it
// has grown back, even when the hero's next slide, started while the barrel
// still rolled, arrives meanwhile (an arrival frees the steering only when no
// jump runs); and it leaves the exit along its push, not along the hero's
// heading since.
TEST_F(HeroTurn, ABarrelInThePortalHoldsTheSteeringAndLeavesAlongItsPush) {
  LevelLayout layout;
  layout.board = {
      "#  .  #  .  .  .  .",  //
      ".  .  .  .  .  .  .",  //
      ".  .  .  .  .  .  .",  //
      ".  .  O  .  .  #  .",  // the exit: its lane to the right ends at a wall
      ".  .  .  .  .  .  .",  //
      ".  .  .  .  .  .  .",  //
      ".  .  .  .  .  .  .",  //
      ".  .  .  .  .  .  .",  //
      ".  .  .  .  .  .  .",  //
      "H  R  .  .  .  .  P",  // the barrel rolls five cells to the portal
  };
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  game::Controll& hero = level.Hero();
  level.Swipe(1, 0);  // the push, right
  level.Swipe(0, 1);  // at once the next slide, up the first column
  auto* barrel = level.world.FindObjectOfType<game::RollController>();
  ASSERT_TRUE(barrel);
  const eng::GameObject b = barrel->gameObject();
  for (int i = 0; i < 60 && b.LocalScale().x == 1; ++i) level.Frames(1);
  ASSERT_LT(b.LocalScale().x, 1) << "the barrel is in the portal";
  ASSERT_FALSE(leveltest::Near(level.Object("Hero").Position(), level.Cell(0, 1)))
      << "the hero's slide is still under way";
  for (int i = 0; i < 60 && !leveltest::Near(level.Object("Hero").Position(), level.Cell(0, 1));
       ++i) {
    level.Frames(1);
  }
  ASSERT_TRUE(leveltest::Near(level.Object("Hero").Position(), level.Cell(0, 1)));
  ASSERT_LT(b.LocalScale().x, 1) << "the hero arrived while the barrel was in the portal";
  level.Frames(2);
  EXPECT_TRUE(hero.DonntHit) << "the arrival leaves the barrel's block on";

  // Steering meanwhile neither plans nor moves the hero.
  level.PointAt(level.Object("Floor"));
  level.Press();
  level.Stick(0, -1);
  level.Frames(3);
  level.Release();
  level.Stick(0, 0);
  EXPECT_EQ(hero.oldRotY, 0) << "no new heading";
  level.Frames(5);
  EXPECT_TRUE(leveltest::Near(level.Object("Hero").Position(), level.Cell(0, 1)));

  for (int i = 0; i < 300 && hero.portalRoutines > 0; ++i) level.Frames(1);
  EXPECT_EQ(hero.portalRoutines, 0);
  EXPECT_FALSE(hero.DonntHit) << "steering comes back once the barrel has grown back";
  level.Seconds(0.5f);
  EXPECT_TRUE(leveltest::Near(b.Position(), level.Cell(4, 3) + eng::Vec3(0, 2, 0)))
      << "along its push, to the right of the exit";
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

}  // namespace
