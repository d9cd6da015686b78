/*
 * Looks up the level's shared behaviours by object name on each call; nothing is cached here.
 */
#include "game/board/SceneServices.h"

#include "engine/Failure.h"
#include "game/level/GameManager.h"
#include "game/level/OnSystemObject.h"

namespace game {

GameManager& LevelManagerOf(eng::World& world) {
  // Object and behaviour are required separately, so the message tells which of them is absent.
  eng::GameObject o = eng::Require(world.Find("GameManager"), "object 'GameManager'");
  return *eng::Require(o.Get<GameManager>(), "behaviour GameManager on 'GameManager'");
}

OnSystemObject& SystemObjectOf(eng::World& world) {
  eng::GameObject o = eng::Require(world.Find("SystemObject"), "object 'SystemObject'");
  return *eng::Require(o.Get<OnSystemObject>(), "behaviour OnSystemObject on 'SystemObject'");
}

}  // namespace game
