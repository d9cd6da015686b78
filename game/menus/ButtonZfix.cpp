/*
 * Drives a button's endless pulse. Start takes the resting scale and fills in unset values, and
 * must run before Update, which either passes the pulse's state to PulseStep or holds the button
 * at rest.
 */
#include "game/menus/ButtonZfix.h"

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/localisation/languageKey.h"
#include "game/menus/AccessSettings.h"
#include "game/menus/Pulse.h"
#include "game/scene/SceneNames.h"

namespace game {

void ButtonZfix::Describe(eng::TypeInfo<ButtonZfix>& t) {
  t.Field("sc", &ButtonZfix::sc)
      .Field("startSc", &ButtonZfix::startSc)
      .Field("step", &ButtonZfix::step)
      .Field("scale", &ButtonZfix::scale)
      .Field("speed", &ButtonZfix::speed);
}

void ButtonZfix::Start() {
  eng::GameObject self = gameObject();
  // The resting size comes from X alone; the calm branch of Update writes it to Y as well.
  sc = startSc = self.LocalScale().x;
  if (speed == 0) speed = 0.3f;
  if (scale == 0) scale = 1.2f;
  step = 1;
  if (self.Name() == names::kSkipLevelButton) {
    eng::GameObject txt = eng::Require(self.FindChild("TXT"), "child 'TXT' of 'b_skipLevel'");
    txt.Add<languageKey>()->key = "skip";
    self.SetLocalPosition(eng::Vec3(0, -5, -3));
  }
}

void ButtonZfix::Update() {
  // Asked every frame, so the switch takes hold in the middle of a pulse. Resetting sc lets a
  // later pulse go on from the resting size instead of jumping.
  if (CalmMotion(world())) {
    sc = startSc;
    gameObject().SetLocalScale(eng::Vec3(sc, sc, 1));
    return;
  }
  // Scaling by the frame's time keeps the pace independent of the frame rate: 0.3 over a frame of
  // 0.02 s is 0.006.
  PulseStep(gameObject(), sc, step, startSc, scale, DeltaTime() * speed);
}

ROOKERY_BEHAVIOUR(ButtonZfix);

}  // namespace game
