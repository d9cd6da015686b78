/*
 * Advances one timer and derives scale and opacity from it, then destroys its own object in the
 * frame the time is up.
 */
#include "game/level/OnTimeUpFlash.h"

#include <algorithm>

#include "engine/World.h"

namespace game {

void OnTimeUpFlash::Describe(eng::TypeInfo<OnTimeUpFlash>& t) {
  t.Field("timer", &OnTimeUpFlash::timer);
}

void OnTimeUpFlash::Update() {
  timer += DeltaTime();
  const float done = std::min(timer / kSeconds, 1.0f);
  eng::GameObject self = gameObject();
  const float grown = 1 + 0.8f * done;
  self.SetLocalScale(eng::Vec3(grown, grown, 1));
  // The fade starts slowly: at half time the scale is 1.4 and alpha still 0.75.
  const float alpha = 1 - done * done;
  if (self.HasTextMesh()) self.Text3D().color.a = alpha;
  if (eng::GameObject pill = self.FindChild("pill"); pill && pill.HasSprite())
    pill.Sprite().color.a = 0.9f * alpha;
  if (done >= 1) world().Destroy(self);
}

ROOKERY_BEHAVIOUR(OnTimeUpFlash);

}  // namespace game
