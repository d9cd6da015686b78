#pragma once
// The numbered level scenes ("1", "2", ...), built on demand from the level
// files under content/levels.
#include <string>

namespace eng {
class SceneRegistry;
}

namespace game {

// Registers a provider that answers for decimal level numbers whose file
// content/levels/<n>.txt exists (and for the scene one past the last level).
void RegisterLevelScenes(eng::SceneRegistry& registry, const std::string& contentRoot);

}  // namespace game
