#pragma once
// The level-wide behaviours that board pieces report to, found by their well-known
// object names. A missing one stops the step that asked for it.
#include "engine/World.h"

namespace game {

class GameManager;
class OnSystemObject;

GameManager& LevelManagerOf(const eng::World& world);
OnSystemObject& SystemObjectOf(const eng::World& world);

}  // namespace game
