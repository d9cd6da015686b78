#include "game/menus/StartSettings.h"

#include <string>

#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/menus/MenuFade.h"
#include "game/scene/SceneNames.h"

namespace game {

void StartSettings::Describe(eng::TypeInfo<StartSettings>& t) {
  t.Field("whiteBg", &StartSettings::whiteBg).Field("timer", &StartSettings::timer);
}

void StartSettings::Awake() {
  timer = -0.7f;
  eng::Preferences& prefs = world().Prefs();
  // A "firstStart" that is there but cannot be read is no first launch: the
  // first-launch values would write over the saved progress.
  if (prefs.GetInt(keys::kFirstStart, prefs.Has(keys::kFirstStart) ? 1 : 0) == 0) {
    prefs.SetInt(keys::kAtt, 0);
    prefs.SetInt(keys::kLevel, 1);
    prefs.SetInt(keys::kScore, 0);
    prefs.SetInt(keys::kCurSkin, 1);
    prefs.SetInt(keys::kFirstStart, 1);
  }
  MendFurthestLevel(prefs);
  if (eng::GameObject label = Find(names::kLevelNum)) {
    label.Text3D().text = std::to_string(OpenableLevel(prefs));
  }
}

void StartSettings::Update() {
  // The player opened the settings: the level waits until he has closed them.
  if (Find(names::kSettingsPanel)) return;
  timer += DeltaTime();
  whiteBg.Sprite().color = FadeBlue(timer);
  if (timer > 1) OpenFurthestLevel(world());
}

ROOKERY_BEHAVIOUR(StartSettings);

}  // namespace game
