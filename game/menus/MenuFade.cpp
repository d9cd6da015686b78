#include "game/menus/MenuFade.h"

#include <string>

#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/platform/ASSDK.h"

namespace game {

void OpenFurthestLevel(eng::World& world) {
  const int level = world.Prefs().GetInt(keys::kLevel);
  ASSDK::Required(world).curLevel = level;
  world.LoadScene(std::to_string(level));
}

}  // namespace game
