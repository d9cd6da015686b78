// Aiming without a swipe: a tap on a cell in line with the knight, or an arrow
// button, shows the plan as a swipe would and a second tap that way sends
// him; a tap in no line takes the plan back, and a swipe stays a swipe. A
// swipe sent by taps is undone like any other.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "game/hero/TapAim.h"
#include "game/level/UndoHistory.h"
#include "game/menus/AccessSettings.h"

namespace {

using leveltest::Near;

// The knight in the middle of an open room, an enemy he beats in each corner
// but one, so that no slide of the tests ends the level.
const std::vector<std::string> kRoom = {"#  #  #  #  #  #  #",  //
                                        "#  E1 .  .  .  .  #",  //
                                        "#  .  .  .  .  .  #",  //
                                        "#  .  .  H  .  .  #",  //
                                        "#  .  .  .  .  .  #",  //
                                        "#  E1 .  .  .  E1 #",  //
                                        "#  #  #  #  #  #  #"};

class TapAim : public testing::Test {
 protected:
  void SetUp() override {
    leveltest::LevelLayout layout;
    layout.board = kRoom;
    layout.heroLevel = 1;
    level.Play(7, layout);
    level.Frames(40);

    start = HeroAt();
  }
  eng::Vec3 HeroAt() const { return level.Object("Hero").Position(); }
  // A press and its release on the cell `(c, r)` as the board is written.
  void TapCell(int c, int r) {
    level.In().pointer = *level.world.WorldToScreen(level.Cell(c, r));
    level.Press();
    level.Release();
    level.Frames(3);
  }
  void TapButton(const std::string& name) {
    level.Tap(name);
    level.Frames(3);
  }
  // The arrow stands on the knight, turned to `heading`.
  bool Aiming(float heading) const {
    const eng::GameObject arrow = level.Object("OnHeroArrow");
    return Near(arrow.Position(), HeroAt()) && level.Hero().oldRotY == heading;
  }
  bool ArrowParked() const { return level.Object("OnHeroArrow").Position().y > 900; }
  size_t Steps() { return game::UndoHistory::Of(level.world).Steps(); }

  leveltest::LevelWorld level;
  eng::Vec3 start{0};
};

TEST_F(TapAim, ATapInLineAimsAndASecondTapThatWaySendsTheKnight) {
  TapCell(5, 3);  // two cells to his right
  EXPECT_TRUE(Aiming(90));
  EXPECT_TRUE(Near(HeroAt(), start)) << "the first tap only aims";
  level.Frames(30);
  EXPECT_TRUE(Near(HeroAt(), start)) << "nothing sends him but a second tap";
  TapCell(4, 3);  // any cell of that line
  level.Frames(30);
  EXPECT_TRUE(Near(HeroAt(), level.Cell(5, 3)));
  EXPECT_TRUE(ArrowParked());
  EXPECT_EQ(level.Hero().swipes, 1);
  ASSERT_EQ(Steps(), 1u);
  level.Tap(game::names::kUndoButton);
  level.Frames(5);
  EXPECT_TRUE(Near(HeroAt(), start)) << "undo takes a tapped swipe back like any other";
  EXPECT_TRUE(ArrowParked());
  TapCell(3, 1);  // after the undo a tap aims afresh
  EXPECT_TRUE(Aiming(0));
  EXPECT_TRUE(Near(HeroAt(), start));
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

TEST_F(TapAim, ATapInNoLineOrAnotherWayChangesTheAimWithoutSending) {
  const struct {
    int c, r;
    bool aims;
    float heading;
  } taps[] = {
      {3, 5, true, 180},  // below him
      {4, 4, false, 0},   // a diagonal cell: the plan goes
      {3, 5, true, 180},  // aims again, not sends
      {1, 3, true, 270},  // another way: aims that way
      {3, 3, false, 0},   // his own cell
      {6, 6, false, 0},   // the wall's corner, in no line
  };
  for (const auto& tap : taps) {
    TapCell(tap.c, tap.r);
    EXPECT_TRUE(Near(HeroAt(), start)) << tap.c << "," << tap.r;
    if (tap.aims) {
      EXPECT_TRUE(Aiming(tap.heading)) << tap.c << "," << tap.r;
    } else {
      EXPECT_TRUE(ArrowParked()) << tap.c << "," << tap.r;
    }
  }
  EXPECT_EQ(level.Hero().swipes, 0);
}

TEST_F(TapAim, ASwipeStaysASwipeAndAPressOnAButtonAimsNothing) {
  level.Swipe(-1, 0);
  level.Frames(30);
  EXPECT_TRUE(Near(HeroAt(), level.Cell(1, 3)));
  EXPECT_TRUE(ArrowParked()) << "the swipe's release is no tap";
  level.Tap(game::names::kHintButton);
  level.Frames(3);
  const eng::Vec3 afterHint = HeroAt();
  EXPECT_TRUE(Near(afterHint, level.Cell(1, 3)));
  EXPECT_EQ(level.Hero().swipes, 1);
}

TEST_F(TapAim, TheArrowButtonsShowWhenSwitchedOnAndAimAndSendAsTapsDo) {
  eng::GameObject arrows = level.Object(game::names::kAimArrows);
  EXPECT_FALSE(arrows.FindChild("b_aimUp").ActiveSelf()) << "off until the player wants them";
  game::AccessSettings::Set(level.world.Prefs(), game::AccessSettings::Switch::ArrowButtons, true);
  level.Frames(2);
  for (const char* name : {"b_aimLeft", "b_aimUp", "b_aimDown", "b_aimRight"})
    EXPECT_TRUE(arrows.FindChild(name).ActiveSelf()) << name;
  TapButton("b_aimUp");
  EXPECT_TRUE(Aiming(0));
  TapButton("b_aimLeft");
  EXPECT_TRUE(Aiming(270)) << "another arrow changes the aim";
  EXPECT_TRUE(Near(HeroAt(), start));
  TapButton("b_aimLeft");
  level.Frames(30);
  EXPECT_TRUE(Near(HeroAt(), level.Cell(1, 3)));
  EXPECT_EQ(Steps(), 1u);
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

}  // namespace
