/*
 * Fills a world with what the game needs: content first, then two helpers, then scene builders
 * registered by name. The path overload opens the folder and forwards to the other one. The day's
 * level is built when its builder is called, not here.
 */
#include "game/Game.h"

#include <cstdlib>

#include "engine/FolderContent.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/level/DailyRun.h"
#include "game/level/OnSaveNotice.h"
#include "game/levelfile/LevelScenes.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace game {

void SetUpWorld(eng::World& world, std::shared_ptr<const eng::ContentSource> content) {
  world.SetContent(std::move(content));
  content = world.SharedContent();  // none given: the world's empty one
  ASSDK::Create(world);
  OnSaveNotice::Create(world);
  constexpr std::string_view kScene = ".json";
  for (const std::string& file : content->List("scenes")) {
    // Something must be left before the suffix: "Level.json" gives "Level", while a bare ".json"
    // is skipped.
    if (file.size() <= kScene.size() || !file.ends_with(kScene)) continue;
    const std::string name = file.substr(0, file.size() - kScene.size());
    world.Scenes().Add(name, eng::SceneFileBuilder("scenes/" + file));
  }
  // Gives up the local pointer, so it has to follow the loop that lists the files.
  RegisterLevelScenes(world.Scenes(), std::move(content));
  world.Scenes().Add(scenes::kDailyLevel, [](eng::World& w) { DailyRun::Of(w).Build(w); });
}

void SetUpWorld(eng::World& world, const std::string& contentRoot) {
  SetUpWorld(world, eng::FolderContent::Open(contentRoot));
}

std::string DefaultContentRoot() {
  // A variable set to empty counts as unset.
  if (const char* env = std::getenv("ROOKERY_CONTENT"); env && *env) return env;
#ifdef ROOKERY_CONTENT_DIR
  return ROOKERY_CONTENT_DIR;
#else
  return "content";
#endif
}

}  // namespace game
