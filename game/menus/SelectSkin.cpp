/*
 * Turns a press into a ray, and a hit on an object tagged as a button into a call of Press. A free
 * or already unlocked skin goes straight to Choose, while another one asks the bridge for a video
 * and is saved from its callback. These paths and "back" meet in `timer`: raising it above 0
 * starts the fade in Update, which opens the level once it passes 1.
 */
#include "game/menus/SelectSkin.h"

#include <charconv>
#include <optional>

#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/menus/MenuFade.h"
#include "game/menus/OnSkinMenu.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

constexpr float kRayLength = 100;
// Has to be above 0, since Update takes 0 as no fade running.
constexpr float kFadeStart = 0.01f;

std::optional<int> SkinNumber(const std::string& name) {
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // A name such as "3x" parses as 3, so the end check is what rejects it.
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

}  // namespace

void SelectSkin::Describe(eng::TypeInfo<SelectSkin>& t) {
  t.Field("timer", &SelectSkin::timer).Field("whiteBg", &SelectSkin::whiteBg);
}

void SelectSkin::Update() {
  if (GetInput().pointerDown) {
    if (const auto ray = world().ScreenPointToRay(GetInput().pointer)) {
      const auto hit = world().Raycast(*ray, kRayLength);
      if (hit && hit->object.Tag() == tags::kButton) Press(hit->object);
    }
  }
  if (timer > 0) {
    timer += DeltaTime();
    whiteBg.Sprite().color = FadeBlue(timer);
    if (timer > 1) OpenFurthestLevel(world());
  }
}

void SelectSkin::Press(eng::GameObject tile) {
  const std::string name = tile.Name();
  if (name == "back") {
    timer = kFadeStart;
    return;
  }
  const std::optional<int> skin = SkinNumber(name);
  if (!skin) return;  // only skin tiles and "back" are pressable here
  eng::Preferences& prefs = world().Prefs();
  if (OnSkinMenu::ScoreAlone(name) || prefs.GetInt(keys::Unlock(name)) != 0) {
    Choose(*skin);
    return;
  }
  // The reward may arrive after the scene has gone: the unlock is saved all
  // the same, the tile and the fade only while they exist.
  eng::World* w = &world();
  // The bridge outlives the scene and holds the callback, so a plain `this` could dangle; Get is
  // tested before use.
  const eng::BehaviourRef<SelectSkin> self(this);
  ASSDK::Required(world()).showVideo(
      [w, self, tile, name, skin = *skin] {
        if (eng::GameObject mark = tile ? tile.FindChild("Video") : eng::GameObject()) {
          mark.SetActive(false);
        }
        w->Prefs().SetInt(keys::Unlock(name), 1);
        w->Prefs().SetInt(keys::kCurSkin, skin);
        if (SelectSkin* select = self.Get()) select->timer = kFadeStart;
      },
      "B");
}

void SelectSkin::Choose(int skin) {
  world().Prefs().SetInt(keys::kCurSkin, skin);
  timer = kFadeStart;
}

ROOKERY_BEHAVIOUR(SelectSkin);

}  // namespace game
