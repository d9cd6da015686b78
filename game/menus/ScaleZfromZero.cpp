/*
 * Grows its object from nothing to its own size and beyond, then pulses it between the two, using
 * PulseStep for each frame. Start must run first, as it reads the full size from the local X scale
 * before setting the scale to zero.
 */
#include "game/menus/ScaleZfromZero.h"

#include "engine/World.h"
#include "game/menus/AccessSettings.h"
#include "game/menus/Pulse.h"

namespace game {

void ScaleZfromZero::Describe(eng::TypeInfo<ScaleZfromZero>& t) {
  t.Field("sc", &ScaleZfromZero::sc)
      .Field("startSc", &ScaleZfromZero::startSc)
      .Field("step", &ScaleZfromZero::step)
      .Field("scale", &ScaleZfromZero::scale)
      .Field("zoomSpeed", &ScaleZfromZero::zoomSpeed)
      .Field("startSpeed", &ScaleZfromZero::startSpeed)
      .Field("speed", &ScaleZfromZero::speed)
      .Field("trig", &ScaleZfromZero::trig);
}

void ScaleZfromZero::Start() {
  eng::GameObject self = gameObject();
  sc = startSc = self.LocalScale().x;
  speed = startSpeed != 0 ? startSpeed : 0.3f;
  if (scale == 0) scale = 1.2f;
  sc = 0.01f;
  // Starting in the shrinking step at 0.01, below a normal startSc, makes the first PulseStep turn
  // to growing at once and return true, which already adds one to trig.
  step = 1;
  self.SetLocalScale(eng::Vec3(0));
}

void ScaleZfromZero::Update() {
  if (CalmMotion(world())) {
    // Calm motion: the panel stands at its own size at once, still.
    sc = startSc;
    gameObject().SetLocalScale(eng::Vec3(sc, sc, 1));
    return;
  }
  if (PulseStep(gameObject(), sc, step, startSc, scale, DeltaTime() * speed)) {
    ++trig;
    // Counted from 0, trig reaches 2 when the first full swell has come back to startSc; from then
    // on zoomSpeed sets the pace.
    if (trig >= 2) speed = zoomSpeed;
  }
}

ROOKERY_BEHAVIOUR(ScaleZfromZero);

}  // namespace game
