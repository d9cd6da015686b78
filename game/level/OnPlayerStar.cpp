/*
 * Trims a badge to the star of one level, then moves it with its piece every frame and destroys it
 * once the piece no longer exists.
 */
#include "game/level/OnPlayerStar.h"

#include "engine/World.h"

namespace game {

void OnPlayerStar::Describe(eng::TypeInfo<OnPlayerStar>& t) {
  t.Field("star1", &OnPlayerStar::star1)
      .Field("star2", &OnPlayerStar::star2)
      .Field("star3", &OnPlayerStar::star3)
      .Field("target", &OnPlayerStar::target);
}

void OnPlayerStar::SetStars(eng::GameObject targ, int num) {
  target = targ;
  auto remove = [this](eng::GameObject a, eng::GameObject b) {
    world().Destroy(a);
    world().Destroy(b);
  };
  // Level 1, for example, leaves star2; a number outside 0 to 2 leaves all three.
  switch (num) {
    case 0:
      remove(star2, star3);
      break;
    case 1:
      remove(star1, star3);
      break;
    case 2:
      remove(star2, star1);
      break;
    default:
      break;
  }
}

void OnPlayerStar::Update() {
  // Returns at once, as there is no position left to copy.
  if (!target) {
    world().Destroy(gameObject());
    return;
  }
  gameObject().SetPosition(target.Position());
}

ROOKERY_BEHAVIOUR(OnPlayerStar);

}  // namespace game
