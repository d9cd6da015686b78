#include "game/levelfile/LevelScenes.h"

#include "engine/SceneRegistry.h"

namespace game {

void RegisterLevelScenes(eng::SceneRegistry& registry, const std::string& contentRoot) {
  (void)registry;
  (void)contentRoot;
}

}  // namespace game
