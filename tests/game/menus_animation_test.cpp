// The small UI animation behaviours: attention icon, draw order, spins, the
// click pop, the pulses and the water surface.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/World.h"
#include "game/localisation/languageKey.h"
#include "game/menus/ButtonClickEffect.h"
#include "game/menus/ButtonZfix.h"
#include "game/menus/OnAttentionIcon.h"
#include "game/menus/OnTextLayer.h"
#include "game/menus/RotateLocalEuler.h"
#include "game/menus/ScaleZfromZero.h"
#include "game/menus/Water.h"
#include "menus_support.h"

namespace {

using menustest::kFrame;
using menustest::StepFor;

// ---- attention icon ----

struct AttentionCase {
  // The saved count of showings before the frame. It is also the index of the next threshold: 0
  // waits for 2250, 1 for 6000, 10 for 10500.
  int att;
  int score;
  bool shown;
  // The count expected after the frame: one higher if the icon was shown, otherwise unchanged.
  int attAfter;
};

class MenusAttentionIcon : public testing::TestWithParam<AttentionCase> {
 protected:
  // The menu button is created first, for the icon looks it up and becomes its child. Nothing is
  // decided until the caller steps the world, so preferences can be set before or after this call,
  // but must be set before the step.
  eng::GameObject MakeIcon() {
    menu = w.CreateObject("b_menu");
    menu.SetPosition(eng::Vec3(10, 0, 0));
    eng::GameObject icon = w.CreateObject("attention");
    icon.Add<game::OnAttentionIcon>();
    return icon;
  }
  eng::World w;
  eng::GameObject menu;
};

TEST_P(MenusAttentionIcon, ShowsOncePerPassedThreshold) {
  const AttentionCase& c = GetParam();
  w.Prefs().SetInt("att", c.att);
  w.Prefs().SetInt("score", c.score);
  eng::GameObject icon = MakeIcon();
  w.Step(kFrame);
  EXPECT_EQ(icon.Parent(), menu);
  EXPECT_EQ(icon.ActiveSelf(), c.shown);
  EXPECT_EQ(w.Prefs().GetInt("att"), c.attAfter);
  if (c.shown) {
    // The position is relative to the menu button: with the button at x = 10, an icon placed in
    // world space would not read (2, 3, 0) here.
    EXPECT_EQ(icon.LocalPosition(), eng::Vec3(2, 3, 0));
  }
}

// Pairs on both sides of a threshold show that reaching it is enough: with no showings yet, 2249
// hides the icon and 2250 shows it. The count rises by one a showing, however far the score is
// ahead.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, MenusAttentionIcon,
    testing::Values(AttentionCase{0, 2249, false, 0}, AttentionCase{0, 2250, true, 1},
                    AttentionCase{0, 0, false, 0}, AttentionCase{5, 0, false, 5},
                    AttentionCase{1, 5999, false, 1}, AttentionCase{1, 6000, true, 2},
                    AttentionCase{9, 74999, false, 9}, AttentionCase{9, 75000, true, 10},
                    // the last threshold is 10500, below the tenth
                    AttentionCase{10, 10499, false, 10}, AttentionCase{10, 10500, true, 11},
                    AttentionCase{10, 80000, true, 11}));

// A count of 11 equals the number of thresholds, so there is no next one to read. The icon is then
// destroyed rather than hidden, and its handle tests false after the step.
TEST_F(MenusAttentionIcon, AfterTheLastShowingTheIconIsDestroyed) {
  w.Prefs().SetInt("att", 11);
  w.Prefs().SetInt("score", 80000);
  eng::GameObject icon = MakeIcon();
  w.Step(kFrame);
  EXPECT_FALSE(icon);
  EXPECT_EQ(w.Prefs().GetInt("att"), 11);
}

// The table is not in rising order, since 10500 follows 75000. Code that uses it must go by index
// and not search it as a sorted list.
TEST_F(MenusAttentionIcon, TheThresholdTableIsTheGamesOwn) {
  EXPECT_EQ(game::OnAttentionIcon::kThresholds,
            (std::array<int32_t, 11>{2250, 6000, 11250, 15000, 21000, 30000, 37500, 48000, 60000,
                                     75000, 10500}));
}

// ---- draw order and spins ----

TEST(MenusTextLayer, ZeroMeansFiveHundredAndOtherValuesStay) {
  // Each pair is the Order set in the layout and the order drawn. Only 0 is replaced; -1 shows
  // that negative orders pass through.
  for (auto [order, drawn] : {std::pair{0, 500}, std::pair{-1, -1}, std::pair{7, 7}}) {
    eng::World w;
    eng::GameObject label = w.CreateObject("label");
    // The behaviour writes its order into the text mesh, so the object needs one before the first
    // step.
    label.Raw().text3d = eng::TextMesh{};
    label.Add<game::OnTextLayer>()->Order = order;
    w.Step(kFrame);
    EXPECT_EQ(label.Text3D().sortingOrder, drawn) << order;
  }
}

// In half a second at speed 90 the angle grows by 45: 10 + 45 = 55 after the first step, and 55 +
// 8 x 45 = 415 after eight more. The x of 30 and the y of 40 are set to zero in the first step.
TEST(MenusRotateLocalEuler, DropsXAndYAndKeepsGrowingZ) {
  eng::World w;
  eng::GameObject o = w.CreateObject("spinner");
  auto* r = o.Add<game::RotateLocalEuler>();
  r->speed = 90;
  r->Vector = eng::Vec3(30, 40, 10);
  w.Step(0.5f);
  EXPECT_EQ(r->Vector, eng::Vec3(0, 0, 55));
  for (int i = 0; i < 8; ++i) w.Step(0.5f);
  EXPECT_FLOAT_EQ(r->Vector.z, 415);  // no wrap at 360
}

// ---- click pop ----

// Records the scale its object has in its first Update.
class ScaleProbe : public eng::BehaviourOf<ScaleProbe> {
 public:
  static constexpr const char* kTypeName = "ScaleProbe";
  static void Describe(eng::TypeInfo<ScaleProbe>&) {}
  void Update() override {
    // Copied once and then kept, so later frames cannot overwrite the value the test wants.
    if (!seen) first = gameObject().LocalScale();
    seen = true;
  }
  eng::Vec3 first{0};
  bool seen = false;
};

// The shrink to 0.8 of each axis, (1.6, 0.8, 0.8), is already there when the probe updates in the
// first step, so it happens before the effect's own first Update.
TEST(MenusButtonClickEffect, PopsAButtonOfScaleTwoOneOneAndSettlesUniformly) {
  eng::World w;
  eng::GameObject button = w.CreateObject("b_skipLevel");
  button.SetLocalScale(eng::Vec3(2, 1, 1));
  auto* seen = button.Add<ScaleProbe>();  // updates before the effect does
  button.Add<game::ButtonClickEffect>();
  w.Step(kFrame);
  EXPECT_EQ(seen->first, eng::Vec3(1.6f, 0.8f, 0.8f));
  float peak = 0;
  // The effect removes itself when done, so it is looked up anew each round instead of through a
  // kept pointer. The limit of 200 frames ends the loop if it never finishes.
  for (int i = 0; i < 200 && button.Get<game::ButtonClickEffect>(); ++i) {
    w.Step(kFrame);
    const eng::Vec3 s = button.LocalScale();
    // From the second frame on y and z follow x, so the uneven (2, 1, 1) is not restored: the
    // button settles at (2, 2, 2).
    EXPECT_FLOAT_EQ(s.y, s.x);
    EXPECT_FLOAT_EQ(s.z, s.x);
    peak = std::max(peak, s.x);
  }
  // The overshoot is a tenth of the x scale: 2 x 1.1 = 2.2.
  EXPECT_FLOAT_EQ(peak, 2.2f);
  EXPECT_EQ(button.LocalScale(), eng::Vec3(2, 2, 2));
  EXPECT_EQ(button.Get<game::ButtonClickEffect>(), nullptr);
}

// ---- pulses ----

TEST(MenusButtonZfix, ZeroSpeedAndScaleInTheLayoutPulseBetweenOneAndOnePointTwoAtPointThree) {
  eng::World w;
  eng::GameObject o = w.CreateObject("b_restart");
  // Three different axes show which one counts: the pulse runs from x = 2 up to 2 x 1.2 = 2.4, y
  // copies x, and z is set to 1.
  o.SetLocalScale(eng::Vec3(2, 3, 5));
  auto* pulse = o.Add<game::ButtonZfix>();
  // The first step replaces the zeros left in speed and scale by the defaults.
  w.Step(kFrame);
  EXPECT_FLOAT_EQ(pulse->speed, 0.3f);
  EXPECT_FLOAT_EQ(pulse->scale, 1.2f);
  float low = 10, high = 0;
  int turns = 0;
  int lastStep = pulse->step;
  for (int i = 0; i < 10 * 60; ++i) {  // 10 s: (2.4 - 2) / 0.3 = 1.33 s a half-cycle
    w.Step(kFrame);
    const eng::Vec3 s = o.LocalScale();
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.z, 1);
    low = std::min(low, s.x);
    high = std::max(high, s.x);
    // The comparison adds 1 whenever step changed since the last frame, which is once a turn.
    turns += pulse->step != lastStep;
    lastStep = pulse->step;
  }
  // The distance covered in one frame. A turn falls on a whole frame, so the extremes may miss the
  // exact bounds by up to this much.
  const float d = 0.3f * kFrame;
  EXPECT_NEAR(low, 2.0f, d);
  EXPECT_NEAR(high, 2.4f, d);
  EXPECT_EQ(turns, 7);  // one turn every 1.33 s after the first frame's
}

TEST(MenusButtonZfix, OnTheSkipButtonGivesItsTextTheSkipLabelAndMovesIt) {
  eng::World w;
  // The label's text comes from the string tables, so the world needs the game's content before it
  // steps.
  w.SetContent(menustest::GameContent());
  eng::GameObject skip = w.CreateObject("b_skipLevel");
  eng::GameObject txt = w.CreateObject("TXT", skip);
  txt.Raw().text3d = eng::TextMesh{};
  skip.Add<game::ButtonZfix>();
  // The first step adds the languageKey to the child named TXT and moves the button. The text
  // itself is checked only after a second step, when the new behaviour has had its turn.
  w.Step(kFrame);
  ASSERT_NE(txt.Get<game::languageKey>(), nullptr);
  EXPECT_EQ(txt.Get<game::languageKey>()->key, "skip");
  EXPECT_EQ(skip.LocalPosition(), eng::Vec3(0, -5, -3));
  w.Step(kFrame);
  EXPECT_EQ(txt.Text3D().text, "跳过\n本关");  // no bridge: the saved language, "cn"
}

// ---- pop-in ----

TEST(MenusScaleZfromZero, WithZoomSpeedZeroPopsInOnceThenStaysStill) {
  eng::World w;
  eng::GameObject o = w.CreateObject("star");
  // Added before the pop-in so that it updates first and catches the zero scale the pop-in starts
  // from.
  auto* seen = o.Add<ScaleProbe>();
  auto* s = o.Add<game::ScaleZfromZero>();
  w.Step(kFrame);
  EXPECT_EQ(seen->first, eng::Vec3(0));
  EXPECT_FLOAT_EQ(s->speed, 0.3f);
  EXPECT_EQ(s->trig, 1);  // came below the resting scale at once
  float peak = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    w.Step(kFrame);
    peak = std::max(peak, s->sc);
  }
  EXPECT_GT(peak, 1.2f);
  // The movement ends by setting the speed to 0, after which the scale is no longer changed.
  EXPECT_EQ(s->trig, 2);
  EXPECT_EQ(s->speed, 0);
  const eng::Vec3 settled = o.LocalScale();
  // The pop-in stops just under full size on the way back down, between 0.99 and 1, and is not
  // snapped to 1.
  EXPECT_LT(settled.x, 1.0f);
  EXPECT_GT(settled.x, 0.99f);
  EXPECT_EQ(settled.z, 1);
  StepFor(w, 3);
  EXPECT_EQ(o.LocalScale(), settled);
}

// ---- water ----

TEST(MenusWater, TurnsOnTheFirstFrameAfterTwoSecondsAndRestartsItsTimer) {
  eng::World w;
  eng::GameObject o = w.CreateObject("water");
  o.SetPosition(eng::Vec3(0, 5, 0));
  auto* water = o.Add<game::Water>();
  // A step of no length runs the start-up without moving the water, so endPos can be checked on
  // its own: one unit above the start, 5 + 1 = 6.
  w.Step(0);
  EXPECT_EQ(water->endPos, eng::Vec3(0, 6, 0));
  // 0.5 is exact in binary, so four steps sum to exactly 2. The turn needs more than 2, which the
  // next quarter second brings.
  for (int i = 0; i < 4; ++i) w.Step(0.5f);  // timer exactly 2: no turn yet
  EXPECT_EQ(water->trigger, 0);
  EXPECT_FLOAT_EQ(water->timer, 2.0f);
  const float top = o.Position().y;
  // The water nears its end position without reaching it.
  EXPECT_GT(top, 5.9f);
  EXPECT_LT(top, 6.0f);
  w.Step(0.25f);
  EXPECT_EQ(water->trigger, 1);
  // The timer restarts from 0, and the 0.25 s beyond two seconds is not carried over.
  EXPECT_EQ(water->timer, 0);
  w.Step(0.5f);
  EXPECT_LT(o.Position().y, top);  // sinking now
}

}  // namespace
