/*
 * Keeps an enemy in step with the level's count. Start adds one, attaches the badge and picks a
 * look from the level number for a boss or the column for the others; Kill takes one off,
 * announces the defeat and destroys the object.
 */
#include "game/board/OnEnemy.h"

#include <cmath>

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/board/PieceRules.h"
#include "game/level/GameManager.h"
#include "game/level/OnSystemObject.h"
#include "game/localisation/Narration.h"
#include "game/scene/SceneServices.h"

namespace game {

void OnEnemy::Describe(eng::TypeInfo<OnEnemy>& t) {
  t.Field("level", &OnEnemy::level).Message("Kill", &OnEnemy::Kill);
}

// Columns are 5 apart, so x = 0 or 10 shows the first look and x = 5 or 15 the second.
bool OnEnemy::FirstLookAt(float localX) {
  // fmod keeps the sign of x; -0 compares equal to 0.
  return std::fmod(localX, 10.0f) == 0.0f;
}

// Level 20 gives false, so child 1 shows; level 21 gives true.
bool OnEnemy::BossFirstLookIn(int32_t levelNumber) { return levelNumber % 10 != 0; }

void OnEnemy::Start() {
  GameManager& manager = LevelManagerOf(world());
  manager.ChangeCount(+1);
  SystemObjectOf(world()).SetStarsOnPlayer(gameObject(), level);
  const std::string& name = gameObject().Name();
  const bool boss =
      name == RuleOf(PieceKind::Boss1).templ || name == RuleOf(PieceKind::Boss2).templ;
  ShowLook(boss ? BossFirstLookIn(manager.level) : FirstLookAt(gameObject().LocalPosition().x));
}

void OnEnemy::ShowLook(bool first) {
  eng::GameObject self = gameObject();
  eng::Require(self.Child(0), "child 0 of '" + self.Path() + "'").SetActive(first);
  eng::Require(self.Child(1), "child 1 of '" + self.Path() + "'").SetActive(!first);
}

void OnEnemy::Kill() {
  // Two colliders of a barrel may touch the enemy in the same frame: the enemy
  // leaves the count once.
  if (killed) return;
  killed = true;
  GameManager& manager = LevelManagerOf(world());
  manager.ChangeCount(-1);
  std::string said = Said(world(), "sayBeaten", {std::to_string(level)});
  // The count already excludes this enemy, so the last one to fall adds no words about how many
  // are left.
  if (manager.numEnemy >= 1 && !GameManager::IsPhase(manager.numEnemy))
    said += Said(world(), "sayLeft", {std::to_string(manager.numEnemy)});
  Announce(world(), said);
  world().Destroy(gameObject());
}

ROOKERY_BEHAVIOUR(OnEnemy);

}  // namespace game
