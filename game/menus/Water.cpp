/*
 * Moves the surface toward one of two heights and swaps them on a timer.
 */
#include "game/menus/Water.h"

#include "engine/World.h"

namespace game {

void Water::Describe(eng::TypeInfo<Water>& t) {
  t.Field("startPos", &Water::startPos)
      .Field("endPos", &Water::endPos)
      .Field("trigger", &Water::trigger)
      .Field("timer", &Water::timer);
}

void Water::Start() {
  startPos = gameObject().Position();
  endPos = startPos + eng::Vec3(0, 1, 0);
}

void Water::Update() {
  eng::GameObject self = gameObject();
  timer += DeltaTime();
  const eng::Vec3 target = trigger == 0 ? endPos : startPos;
  // Covers a share of the remaining way equal to the frame time, so the motion slows near the
  // target: at 60 frames a second the first rise gets about 87 percent of the way.
  self.SetPosition(eng::LerpClamped(self.Position(), target, DeltaTime()));
  if (timer > 2) {
    trigger = 1 - trigger;
    timer = 0;
  }
}

ROOKERY_BEHAVIOUR(Water);

}  // namespace game
