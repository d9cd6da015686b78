/*
 * Plays a short scale animation in two steps, growing then shrinking, and removes its own
 * component at the end.
 */
#include "game/menus/ButtonClickEffect.h"

#include "engine/World.h"

namespace game {

void ButtonClickEffect::Describe(eng::TypeInfo<ButtonClickEffect>& t) {
  t.Field("speed", &ButtonClickEffect::speed)
      .Field("start_x", &ButtonClickEffect::start_x)
      .Field("step", &ButtonClickEffect::step);
}

void ButtonClickEffect::Start() {
  eng::GameObject self = gameObject();
  // Read before the shrink, since both limits in Update derive from it. From a resting scale of 1,
  // it grows from 0.8 to 1.1 in 0.2 seconds, then returns in about 0.07.
  start_x = self.LocalScale().x;
  self.SetLocalScale(self.LocalScale() * 0.8f);
  speed = 1.5f;
}

void ButtonClickEffect::Update() {
  eng::GameObject self = gameObject();
  const float x = self.LocalScale().x;
  if (step == 0) {
    self.SetLocalScale(eng::Vec3(x + DeltaTime() * speed));
    if (self.LocalScale().x > start_x * 1.1f) {
      self.SetLocalScale(eng::Vec3(start_x * 1.1f));
      step = 1;
    }
  } else if (step == 1) {
    self.SetLocalScale(eng::Vec3(x - DeltaTime() * speed));
    if (self.LocalScale().x < start_x) {
      self.SetLocalScale(eng::Vec3(start_x));
      world().Destroy(this);
    }
  }
}

ROOKERY_BEHAVIOUR(ButtonClickEffect);

}  // namespace game
