// The hero's controller: steering order, release, slide timing, arrival and
// the automatic slide after a portal jump.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelFixture.h"

namespace {

using leveltest::kFrame;
using leveltest::LevelLayout;
using leveltest::LevelWorld;

// A hero in the middle of a walled 3 x 3 floor: every heading plans a stop.
LevelLayout Cross() {
  // The hero stands at column 2, row 2, with one free cell on each side before the wall, so each
  // heading gives a slide of exactly one cell.
  LevelLayout layout;
  layout.board = {"# # # # #", "# . . . #", "# . H . #", "# . . . #", "# # # # #"};
  // A count of 1 keeps the level in play although no enemy stands on the board; a count of 0 would
  // end it as a win.
  layout.numEnemy = 1;
  return layout;
}

// A stick position and the yaw in degrees it should choose, with 0 up the board and 90 to the
// right.
struct StickCase {
  const char* name;
  float h, v;
  float heading;  // -1: no heading
};

class HeroSteering : public testing::TestWithParam<StickCase> {
 protected:
  LevelWorld level;
};

// Keeps the press held for one frame and checks the plan before letting go, since steering happens
// while holding and the release only starts what was planned.
TEST_P(HeroSteering, ChoosesTheHeadingOfTheLastPassingTest) {
  const StickCase& c = GetParam();
  level.Play(3, Cross());
  level.Frames(1);
  level.PointAt(level.Object("Hero"));
  level.Press();
  level.Stick(c.h, c.v);
  level.Frames(1);
  game::Controll& hero = level.Hero();
  const eng::GameObject arrow = level.Object("OnHeroArrow");
  if (c.heading < 0) {
    EXPECT_FALSE(hero.doArrow2);
    EXPECT_EQ(arrow.Position(), eng::Vec3(0, 999, 0)) << "the arrow stays parked";
  } else {
    EXPECT_TRUE(hero.doArrow2);
    EXPECT_EQ(hero.oldRotY, c.heading);
    EXPECT_EQ(hero.OldRotY, c.heading);
    EXPECT_NEAR(level.Object("Hero").EulerAngles().y, c.heading, 1e-3f);
    EXPECT_EQ(arrow.Position(), level.Object("Hero").Position());
  }
  // Zero or more means that no slide is running. The value is the same with and without a heading,
  // so only the release below tells the two cases apart.
  EXPECT_NEAR(hero.moveTimer, 0.01f, 1e-6f);
  level.Release();
  EXPECT_EQ(hero.moveTimer < 0, c.heading >= 0) << "a release slides only after a plan";
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

// An axis counts only when it is past one half: 0.5 chooses nothing, 0.51 chooses 90. When both
// axes pass, the horizontal test comes last and wins, so (1, 1) gives 90 and not 0.
INSTANTIATE_TEST_SUITE_P(
    Sticks, HeroSteering,
    testing::Values(StickCase{"Up", 0, 1, 0}, StickCase{"Down", 0, -1, 180},
                    StickCase{"Right", 1, 0, 90}, StickCase{"Left", -1, 0, 270},
                    StickCase{"UpRightTakesHorizontal", 1, 1, 90},
                    StickCase{"DownLeftTakesHorizontal", -0.7f, -0.7f, 270},
                    StickCase{"HalfExactlyChoosesNothing", 0.5f, 0, -1},
                    StickCase{"HalfExactlyDownChoosesNothing", 0, -0.5f, -1},
                    StickCase{"JustPastHalf", 0.51f, 0, 90}, StickCase{"Centred", 0, 0, -1}),
    [](const testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

class HeroMovement : public testing::Test {
 protected:
  // Presses on the hero, pushes the stick and keeps holding.
  void Hold(float h, float v) {
    level.PointAt(level.Object("Hero"));
    level.Press();
    level.Stick(h, v);
    level.Frames(1);
  }
  LevelWorld level;
};

// The first heading, up, would end at column 2, row 1. Ending at column 1, row 2 shows that the
// plan made for the later stick position replaced it.
TEST_F(HeroMovement, FollowsTheStickWhileHeldAndStartsTheLastPlan) {
  level.Play(3, Cross());
  level.Frames(1);
  Hold(0, 1);
  level.Stick(-1, 0);
  level.Frames(1);
  EXPECT_EQ(level.Hero().oldRotY, 270);
  level.Release();
  level.Seconds(0.5f);
  EXPECT_TRUE(leveltest::Near(level.Object("Hero").Position(), level.Cell(1, 2)));
}

TEST_F(HeroMovement, CentringTheStickBeforeReleaseStartsNothing) {
  level.Play(3, Cross());
  level.Frames(1);
  const eng::Vec3 start = level.Object("Hero").Position();
  // This frame plans a slide to the right. The centred frame after it has to withdraw that plan
  // and park the arrow again, or the release would start the slide.
  Hold(1, 0);
  level.Stick(0, 0);
  level.Frames(1);
  level.Release();
  level.Seconds(0.5f);
  EXPECT_EQ(level.Object("Hero").Position(), start);
  EXPECT_GT(level.Hero().moveTimer, 0);
  EXPECT_EQ(level.Object("OnHeroArrow").Position(), eng::Vec3(0, 999, 0));
}

// 17 cells (85 units) at 90 units a second: done when 0.9 of the way is
// covered, 0.85 s after the release, then set exactly on the stop point. The
// run goes up a board of 18 rows (the widest board is 7 cells).
TEST_F(HeroMovement, SlideFinishesAtNineTenthsAndLandsExactly) {
  LevelLayout layout;
  // The run needs something to stop for at its far end, because seventeen cells of plain floor
  // plan no move at all.
  layout.board = {"S"};
  layout.board.insert(layout.board.end(), 16, ".");
  layout.board.push_back("H");
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  Hold(0, 1);
  level.Release();
  game::Controll& hero = level.Hero();
  ASSERT_LT(hero.moveTimer, 0);
  EXPECT_FALSE(hero.Canvass.ActiveSelf()) << "the stick is hidden while sliding";
  const float released = level.world.Time();
  // Stays at -1 until the timer leaves its negative sliding range. A slide that never ends within
  // the 120 frames therefore fails the timing check below.
  float finished = -1;
  bool seenMidway = false;
  for (int i = 0; i < 120 && finished < 0; ++i) {
    level.Frames(1);
    const float z = level.Object("Hero").Position().z;
    // A position between 20 and 60 shows that the hero travels the distance instead of jumping to
    // the end.
    seenMidway |= z > 20 && z < 60;
    if (hero.moveTimer >= 0) finished = level.world.Time() - released;
  }
  EXPECT_TRUE(seenMidway);
  // 0.9 of 85 units is 76.5, and 76.5 / 90 gives 0.85 s. One frame of tolerance is needed because
  // the end is only noticed on a frame.
  EXPECT_NEAR(finished, 0.85f, kFrame + 1e-4f);
  // The last 8.5 units are made up in a single step, which is why this comparison is exact.
  EXPECT_EQ(level.Object("Hero").Position(), hero.movePos) << "exactly on the stop point";
  EXPECT_TRUE(leveltest::Near(hero.movePos, {0, 0, 85}));
  EXPECT_TRUE(hero.Canvass.ActiveSelf());
  EXPECT_EQ(hero.level, 1) << "the sword at the end was taken";
  EXPECT_EQ(leveltest::Journal::Count(level.journal.sounds, "s_slide"), 1);
}

TEST_F(HeroMovement, PressDuringASlideIsIgnoredUntilArrival) {
  LevelLayout layout;
  layout.board = {"H . . . . . #"};
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  Hold(1, 0);
  level.Release();
  // The slide covers 25 units and lasts 0.9 * 25 / 90 = 0.25 s, so the next press falls in the
  // middle of it.
  level.Frames(3);
  // This press is never released. The stick is still held left at the arrival, which lets the last
  // check see it take effect.
  Hold(-1, 0);
  game::Controll& hero = level.Hero();
  EXPECT_EQ(hero.oldRotY, 90) << "no steering while sliding";
  for (int i = 0; i < 60 && hero.moveTimer < 0; ++i) level.Frames(1);
  EXPECT_TRUE(leveltest::Near(level.Object("Hero").Position(), level.Cell(5, 0)));
  EXPECT_EQ(hero.oldRotY, 90);
  level.Frames(1);
  EXPECT_EQ(level.Hero().oldRotY, 270) << "the first held frame after the arrival steers";
}

// A wall on the first cell ahead: a slide of length zero, finished on the
// first frame after the release, whose arrival runs normally.
TEST_F(HeroMovement, SlideOfLengthZeroArrivesOnTheNextFrame) {
  LevelLayout layout;
  layout.board = {"H #"};
  layout.numEnemy = 1;
  level.Play(3, layout);
  level.Frames(1);
  Hold(1, 0);
  level.Release();
  EXPECT_LT(level.Hero().moveTimer, 0);
  level.Frames(1);
  EXPECT_EQ(level.Hero().moveTimer, game::Controll::kFinished);
  // Even a slide that covers no distance must bring back the stick that the release had hidden.
  EXPECT_TRUE(level.Object("Canvas").ActiveSelf());
}

TEST_F(HeroMovement, SceneStartDressesTheHeroAndGivesHimHisBadge) {
  LevelLayout layout;
  layout.heroLevel = 2;
  layout.numEnemy = 1;
  // Has to be set before Play, because the skin is chosen while the scene starts.
  level.world.Prefs().SetInt("curSkin", 2);
  level.Play(3, layout);
  level.Frames(1);
  const eng::GameObject skin = level.Object("Hero").FindChild("skinHero");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin.LocalScale(), eng::Vec3(3));
  EXPECT_EQ(leveltest::Journal::Count(level.journal.spawns, "skin2"), 1);
  EXPECT_FALSE(level.world.Find("previewSkin"));
  const eng::GameObject badge = level.Object("HeroStars");
  // The badge shows the hero's level through its children: at level 2 it has s3 and lacks s1.
  EXPECT_FALSE(badge.FindChild("s1"));
  EXPECT_TRUE(badge.FindChild("s3"));
}

}  // namespace
