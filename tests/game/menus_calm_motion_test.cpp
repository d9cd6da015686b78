// Calm motion, asked for by the player's switch or by the device: effect
// bursts and flashes stay away, pulses and pop-ins stand still at their own
// size, a locked button does not shake.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/level/OnSystemObject.h"
#include "game/menus/AccessSettings.h"
#include "game/menus/ButtonZfix.h"
#include "game/menus/LockedShake.h"
#include "game/menus/ScaleZfromZero.h"
#include "game/scene/SceneServices.h"

namespace {

using game::AccessSettings;

// calm is the expected outcome: true as soon as the player or the device asks for it.
struct Wish {
  const char* name;
  bool player, device;
  bool calm;
};

class CalmMotion : public testing::TestWithParam<Wish> {
 protected:
  // Must run before the behaviours under test start or the effects spawn, so that the wish is
  // known when they look for it.
  void Ask(eng::World& w) {
    AccessSettings::Set(w.Prefs(), AccessSettings::Switch::ReduceMotion, GetParam().player);
    w.GetPlatform().SetReducedMotion(GetParam().device);
  }
};

// The animated parts of each effect a level spawns when the knight beats an
// enemy, and of the win's confetti.
TEST_P(CalmMotion, EffectsShowTheirBurstsOnlyWhenMotionIsWelcome) {
  leveltest::LevelLayout layout;
  layout.board = {"H  .  E1", "#  #  E1"};
  layout.heroLevel = 1;
  leveltest::LevelWorld level;
  Ask(level.world);
  level.Play(7, layout);
  level.Frames(40);
  std::vector<eng::GameObject> spawned;
  // Collects the copies as they spawn, which finds an effect's parts without knowing their names.
  struct Spawns : eng::WorldObserver {
    std::vector<eng::GameObject>* out;
    void OnSpawn(eng::GameObject, eng::GameObject copy) override { out->push_back(copy); }
  } spawns;
  spawns.out = &spawned;
  // Registered only after the level has played its 40 frames, so what the level spawned while
  // starting up is not counted.
  level.world.AddObserver(&spawns);
  auto& effects = game::SystemObjectOf(level.world);
  effects.DoEffect(game::OnSystemObject::kEnemyHit1, eng::Vec3(0));
  effects.DoEffect(game::OnSystemObject::kDefeatEffect, eng::Vec3(0));
  effects.EndLevelEffect();
  // The world holds a pointer to a local object, so it has to be removed before the function ends.
  level.world.RemoveObserver(&spawns);
  int animated = 0, shown = 0;
  for (eng::GameObject effect : spawned) {
    for (int k = 0; k < effect.ChildCount(); ++k) {
      // Children without an animation are left out: calm motion hides the bursts, and the rest of
      // an effect is not judged here.
      if (!effect.Child(k).HasAnimation()) continue;
      ++animated;
      shown += effect.Child(k).ActiveSelf() ? 1 : 0;
    }
  }
  // Keeps the next check from passing on an empty set, where 0 shown of 0 animated would suit both
  // outcomes.
  EXPECT_GT(animated, 8);
  EXPECT_EQ(shown, GetParam().calm ? 0 : animated);
}

TEST_P(CalmMotion, PulsesPopInsAndShakesStandStill) {
  eng::World w;
  Ask(w);
  eng::GameObject pulsing = w.CreateObject("b_restart");
  pulsing.Add<game::ButtonZfix>();
  eng::GameObject panel = w.CreateObject("panel");
  panel.Add<game::ScaleZfromZero>()->startSpeed = 6;
  eng::GameObject locked = w.CreateObject("7");
  locked.SetLocalPosition(eng::Vec3(3, 0, 0));
  locked.Add<game::LockedShake>();
  // The lows start above the scales and the distance at 0, so the first frame replaces the
  // starting values. Extremes over 30 frames catch a movement that would be back at rest by the
  // last one.
  float pulseLow = 9, panelLow = 9, lockedFar = 0;
  for (int i = 0; i < 30; ++i) {
    w.Step(leveltest::kFrame);
    pulseLow = std::min(pulseLow, pulsing.LocalScale().x);
    panelLow = std::min(panelLow, panel.LocalScale().x);
    lockedFar = std::max(lockedFar, std::fabs(locked.LocalPosition().x - 3));
  }
  if (GetParam().calm) {
    EXPECT_EQ(pulseLow, 1.0f);
    EXPECT_EQ(panelLow, 1.0f) << "the panel stands at its size from its first frame";
    EXPECT_EQ(lockedFar, 0.0f);
  } else {
    // Without a wish for calm the same three objects must move. This proves that the still values
    // above come from the setting and not from behaviours that never ran.
    EXPECT_LT(pulseLow, 1.0f);
    EXPECT_LT(panelLow, 0.5f);
    EXPECT_GT(lockedFar, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Wishes, CalmMotion,
                         testing::Values(Wish{"Nobody", false, false, false},
                                         Wish{"Player", true, false, true},
                                         Wish{"Device", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
