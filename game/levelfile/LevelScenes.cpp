#include "game/levelfile/LevelScenes.h"

#include <optional>

#include "engine/ContentSource.h"
#include "engine/SceneLoader.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelValidator.h"
#include "game/localisation/languages.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

// The keys a level's hint is checked against: those of the content's string
// tables when they can be read (broken tables are reported by the labels
// that read them).
std::optional<levelfile::TextKeys> KeysOf(const eng::ContentSource* content) {
  if (!content) return std::nullopt;
  try {
    return languages::Keys(*content);
  } catch (const eng::SceneError&) {
    return std::nullopt;
  }
}

// A level number as a scene name: decimal digits without a leading zero.
std::optional<int> LevelNumber(const std::string& name) {
  if (name.empty() || name.size() > 6 || name[0] == '0') return std::nullopt;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(name);
}

// The highest level number with a file.
int LastLevel(const eng::ContentSource& content) {
  constexpr std::string_view kLevel = ".txt";
  int last = 0;
  for (const std::string& file : content.List("levels")) {
    if (!file.ends_with(kLevel)) continue;
    if (auto n = LevelNumber(file.substr(0, file.size() - kLevel.size())))
      last = std::max(last, *n);
  }
  return last;
}

}  // namespace

void RegisterLevelScenes(eng::SceneRegistry& registry,
                         std::shared_ptr<const eng::ContentSource> content) {
  registry.AddProvider([content = std::move(content)](
                           const std::string& name) -> std::optional<eng::SceneRegistry::Builder> {
    const auto number = LevelNumber(name);
    if (!number) return std::nullopt;
    const std::string file = "levels/" + name + ".txt";
    const std::optional<std::string> text = content->Read(file);
    if (!text) {
      // One past the last level (and the 121st, which level select's last
      // button leads past) is the scene that says the game is done.
      if (*number != 121 && *number != LastLevel(*content) + 1) return std::nullopt;
      return [](eng::World& world) { levelfile::BuildDoneScene(world); };
    }
    // Checked now, so a refused file leaves the current scene as it is.
    const std::optional<levelfile::TextKeys> keys = KeysOf(content.get());
    auto checked = levelfile::CheckLevel(*text, file, keys ? &*keys : nullptr);
    if (!checked.Ok()) throw eng::SceneError(checked.Report());
    return [checked = std::move(checked)](eng::World& world) {
      levelfile::BuildLevel(world, checked);
    };
  });
}

std::string SetCustomLevel(eng::SceneRegistry& registry, const std::string& text,
                           const eng::ContentSource* content) {
  const std::optional<levelfile::TextKeys> keys = KeysOf(content);
  auto checked = levelfile::CheckPlayableLevel(text, "level.txt", keys ? &*keys : nullptr);
  if (!checked.Ok()) return checked.Report();
  registry.Add(scenes::kCustomLevel, [checked = std::move(checked)](eng::World& world) {
    levelfile::BuildLevel(world, checked);
  });
  return "";
}

bool PlayingCustomLevel(const eng::World& world) {
  return world.CurrentScene() == scenes::kCustomLevel ||
         world.CurrentScene() == scenes::kDailyLevel;
}

}  // namespace game
