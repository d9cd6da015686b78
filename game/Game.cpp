#include "game/Game.h"

#include <cstdlib>
#include <filesystem>

#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/level/DailyRun.h"
#include "game/level/OnSaveNotice.h"
#include "game/levelfile/LevelScenes.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace game {

void SetUpWorld(eng::World& world, const std::string& contentRoot) {
  ASSDK::Create(world);
  OnSaveNotice::Create(world);
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(contentRoot) / "scenes";
  if (fs::is_directory(dir)) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = entry.path().stem().string();
      world.Scenes().Add(name, eng::SceneFileBuilder(contentRoot, "scenes/" + name + ".json"));
    }
  }
  RegisterLevelScenes(world.Scenes(), contentRoot);
  world.Scenes().Add(scenes::kDailyLevel,
                     [contentRoot](eng::World& w) { DailyRun::Of(w).Build(w, contentRoot); });
}

std::string DefaultContentRoot() {
  if (const char* env = std::getenv("ROOKERY_CONTENT"); env && *env) return env;
#ifdef ROOKERY_CONTENT_DIR
  return ROOKERY_CONTENT_DIR;
#else
  return "content";
#endif
}

}  // namespace game
