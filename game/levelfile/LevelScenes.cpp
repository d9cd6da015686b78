#include "game/levelfile/LevelScenes.h"

#include <filesystem>

#include "engine/SceneLoader.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelValidator.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A level number as a scene name: decimal digits without a leading zero.
std::optional<int> LevelNumber(const std::string& name) {
  if (name.empty() || name.size() > 6 || name[0] == '0') return std::nullopt;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(name);
}

// The highest level number with a file.
int LastLevel(const fs::path& dir) {
  int last = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".txt") continue;
    if (auto n = LevelNumber(entry.path().stem().string())) last = std::max(last, *n);
  }
  return last;
}

}  // namespace

void RegisterLevelScenes(eng::SceneRegistry& registry, const std::string& contentRoot) {
  registry.AddProvider([contentRoot](
                           const std::string& name) -> std::optional<eng::SceneRegistry::Builder> {
    const auto number = LevelNumber(name);
    if (!number) return std::nullopt;
    const fs::path dir = fs::path(contentRoot) / "levels";
    const fs::path file = dir / (name + ".txt");
    if (!fs::is_regular_file(file)) {
      // One past the last level (and the 121st, which level select's last
      // button leads past) is the scene that says the game is done.
      if (*number != 121 && *number != LastLevel(dir) + 1) return std::nullopt;
      return [contentRoot](eng::World& world) { levelfile::BuildDoneScene(world, contentRoot); };
    }
    // Checked now, so a refused file leaves the current scene as it is.
    auto checked = levelfile::CheckLevelFile(file.string(), "levels/" + name + ".txt");
    if (!checked.Ok()) throw eng::SceneError(checked.Report());
    return [contentRoot, checked = std::move(checked)](eng::World& world) {
      levelfile::BuildLevel(world, contentRoot, checked);
    };
  });
}

std::string SetCustomLevel(eng::SceneRegistry& registry, const std::string& contentRoot,
                           const std::string& text) {
  auto checked = levelfile::CheckPlayableLevel(text, "level.txt");
  if (!checked.Ok()) return checked.Report();
  registry.Add(scenes::kCustomLevel,
               [contentRoot, checked = std::move(checked)](eng::World& world) {
                 levelfile::BuildLevel(world, contentRoot, checked);
               });
  return "";
}

bool PlayingCustomLevel(const eng::World& world) {
  return world.CurrentScene() == scenes::kCustomLevel ||
         world.CurrentScene() == scenes::kDailyLevel;
}

}  // namespace game
