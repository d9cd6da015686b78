#pragma once
// The numbered level scenes ("1", "2", ...), built on demand from the level
// files under content/levels.
#include <memory>
#include <string>

namespace eng {
class ContentSource;
class SceneRegistry;
class World;
}  // namespace eng

namespace game {

// Registers a provider that answers for decimal level numbers whose file
// levels/<n>.txt is in `content` (and for the scene one past the last level).
void RegisterLevelScenes(eng::SceneRegistry& registry,
                         std::shared_ptr<const eng::ContentSource> content);

// Checks `text` and, when it is sound, makes it the custom level scene
// (scenes::kCustomLevel) of `registry`. A custom level is played apart from
// the game's progress: the level manager raises no level, saves no award and
// shows neither adverts nor the rating prompt, and tells the host when the
// level is over. A hint's key is checked against the string tables of
// `content` when it is given. Returns the check's report: empty when the level
// was accepted.
std::string SetCustomLevel(eng::SceneRegistry& registry, const std::string& text,
                           const eng::ContentSource* content = nullptr);

// True while the world plays the custom level or the day's level, which is
// played apart from the progress too (DailyRun).
bool PlayingCustomLevel(const eng::World& world);

}  // namespace game
