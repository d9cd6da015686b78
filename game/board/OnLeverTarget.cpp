/*
 * Polls a counter that OnLever lowers from outside, and removes its own object in the first update
 * that finds the counter used up.
 */
#include "game/board/OnLeverTarget.h"

#include "engine/World.h"
#include "game/level/OnSystemObject.h"
#include "game/scene/SceneNames.h"
#include "game/scene/SceneServices.h"

namespace game {

void OnLeverTarget::Describe(eng::TypeInfo<OnLeverTarget>& t) {
  t.Field("numLever", &OnLeverTarget::numLever)
      .Field("boomAndWather", &OnLeverTarget::boomAndWather)
      .Field("destroyToo", &OnLeverTarget::destroyToo);
}

void OnLeverTarget::Update() {
  // From 2, one throw leaves 1 and returns here; the next leaves 0 and goes on.
  if (numLever > 0) return;
  eng::GameObject self = gameObject();
  if (boomAndWather) SystemObjectOf(world()).DoEffect(5, self.Position());
  if (destroyToo) {
    // An enemy taken away with the target counts as killed.
    if (destroyToo.Tag() == tags::kEnemy) {
      // OnEnemy's Kill also lowers the level's count, which a bare Destroy here would skip.
      destroyToo.SendMessage(messages::kKill);
    } else {
      world().Destroy(destroyToo);
    }
  }
  world().Destroy(self);
}

ROOKERY_BEHAVIOUR(OnLeverTarget);

}  // namespace game
