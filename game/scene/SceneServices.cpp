/*
 * Looks the object up by name on each call, then takes its behaviour; Require stops the step at
 * whichever is missing. An inactive manager object counts as missing, since Find sees active
 * objects only.
 */
#include "game/scene/SceneServices.h"

#include "engine/Failure.h"
#include "game/level/GameManager.h"
#include "game/level/OnSystemObject.h"
#include "game/scene/SceneNames.h"

namespace game {

GameManager& LevelManagerOf(const eng::World& world) {
  eng::GameObject o = eng::Require(world.Find(names::kGameManager), "object 'GameManager'");
  return *eng::Require(o.Get<GameManager>(), "behaviour GameManager on 'GameManager'");
}

OnSystemObject& SystemObjectOf(const eng::World& world) {
  eng::GameObject o = eng::Require(world.Find(names::kSystemObject), "object 'SystemObject'");
  return *eng::Require(o.Get<OnSystemObject>(), "behaviour OnSystemObject on 'SystemObject'");
}

}  // namespace game
