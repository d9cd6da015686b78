#pragma once
// The game's entry point for front-ends and tools: set a world up for the game.
// Behaviour types register themselves when the program starts.
#include <memory>
#include <string>

namespace eng {
class ContentSource;
class World;
}  // namespace eng

namespace game {

// The name of the first scene of every launch.
inline constexpr const char* kStartScene = "Start";

// Gives the world its content, its SDK bridge, awake before any scene's
// behaviour, the notice shown in every scene while progress cannot be saved,
// and registers the content's scene files under scenes/ (named after their
// file, "Level.json" is the scene "Level"), the numbered level scenes and the
// day's level.
void SetUpWorld(eng::World& world, std::shared_ptr<const eng::ContentSource> content);
// The same with the content folder `contentRoot` (eng::FolderContent).
void SetUpWorld(eng::World& world, const std::string& contentRoot);

// The content folder: $ROOKERY_CONTENT if set, else the one built in.
std::string DefaultContentRoot();

}  // namespace game
