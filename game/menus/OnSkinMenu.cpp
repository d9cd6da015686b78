/*
 * Sets a tile's look in Start from the saved score, then lets skin 1 and the skin in use override
 * it; the tag put on unlocked tiles is what SelectSkin tests on a press.
 */
#include "game/menus/OnSkinMenu.h"

#include <string>

#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/scene/SceneNames.h"

namespace game {

void OnSkinMenu::Describe(eng::TypeInfo<OnSkinMenu>& t) {
  t.Field("circle", &OnSkinMenu::circle)
      .Field("text", &OnSkinMenu::text)
      .Field("scoreUnlock", &OnSkinMenu::scoreUnlock);
}

bool OnSkinMenu::ScoreAlone(const std::string& tileName) {
  return tileName == "1" || tileName == "2" || tileName == "3" || tileName == "4";
}

void OnSkinMenu::Start() {
  eng::Preferences& prefs = world().Prefs();
  const std::string name = gameObject().Name();
  if (prefs.GetInt(keys::kScore) < scoreUnlock) {
    text.Text3D().text = std::to_string(scoreUnlock);
    circle.Sprite().color = kLocked;
  } else {
    ApplyUnlockedLook();
    // A tile past its score but without a saved unlock shows the video mark; SelectSkin writes
    // that unlock once the reward arrives.
    if (!ScoreAlone(name) && prefs.GetInt(keys::Unlock(name)) == 0) {
      if (eng::GameObject video = gameObject().FindChild("Video")) video.SetActive(true);
    }
  }
  // Skin 1 is open at whatever score, so a locked look set above is replaced.
  if (name == "1") ApplyUnlockedLook();
  // Comes last so that its tint wins over the locked or unlocked one.
  if (std::to_string(prefs.GetInt(keys::kCurSkin)) == name) circle.Sprite().color = kCurrent;
}

void OnSkinMenu::ApplyUnlockedLook() {
  world().Destroy(text);
  circle.Sprite().color = kUnlocked;
  gameObject().SetTag(tags::kButton);
}

ROOKERY_BEHAVIOUR(OnSkinMenu);

}  // namespace game
