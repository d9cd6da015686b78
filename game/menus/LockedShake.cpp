/*
 * Swings a button along local X in a fading sine around the x that Start read once, then puts it
 * back on that x and removes this component, not the button.
 */
#include "game/menus/LockedShake.h"

#include <cmath>

#include "engine/World.h"
#include "game/menus/AccessSettings.h"

namespace game {

void LockedShake::Describe(eng::TypeInfo<LockedShake>& t) {
  t.Field("timer", &LockedShake::timer).Field("start_x", &LockedShake::start_x);
}

void LockedShake::Start() { start_x = gameObject().LocalPosition().x; }

void LockedShake::Update() {
  eng::GameObject self = gameObject();
  timer += DeltaTime();
  eng::Vec3 p = self.LocalPosition();
  // Calm motion: the button stands still and the sound alone answers.
  if (timer >= kSeconds || CalmMotion(world())) {
    p.x = start_x;
    self.SetLocalPosition(p);
    world().Destroy(this);
    return;
  }
  const float fade = 1 - timer / kSeconds;
  // Halfway through, at 0.175 s, fade is 0.5, so the button strays at most 7 units to either side.
  p.x = start_x + kSwing * fade * std::sin(6.2831853f * kSwingsPerSecond * timer);
  self.SetLocalPosition(p);
}

ROOKERY_BEHAVIOUR(LockedShake);

}  // namespace game
