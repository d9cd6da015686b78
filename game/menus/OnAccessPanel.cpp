/*
 * Keeps the panel's on/off labels in step with the preference store. Toggle writes only to the
 * store; Update reads it back each frame and calls Show when it differs from shown_, so a change
 * made elsewhere appears as well.
 */
#include "game/menus/OnAccessPanel.h"

#include <string>

#include "engine/World.h"
#include "game/localisation/languageKey.h"
#include "game/platform/ASSDK.h"

namespace game {

void OnAccessPanel::Describe(eng::TypeInfo<OnAccessPanel>& t) {
  t.Method("Toggle", &OnAccessPanel::Toggle).Method("Close", &OnAccessPanel::Close);
}

std::string OnAccessPanel::ButtonOf(AccessSettings::Switch which) {
  return "b_" + std::string(AccessSettings::KeyOf(which));
}

void OnAccessPanel::Start() { Show(AccessSettings::Read(world().Prefs())); }

void OnAccessPanel::Update() {
  const AccessSettings stored = AccessSettings::Read(world().Prefs());
  if (stored != shown_) Show(stored);
}

void OnAccessPanel::Show(const AccessSettings& settings) {
  shown_ = settings;
  const std::string& language = ASSDK::Required(world()).languageName;
  for (AccessSettings::Switch which : AccessSettings::kAll) {
    eng::GameObject button = gameObject().FindChild(ButtonOf(which));
    eng::GameObject state = button ? button.FindChild("state") : eng::GameObject();
    // A missing button, "state" child or label is passed over, and the other switches are still
    // shown.
    if (auto* label = state ? state.Get<languageKey>() : nullptr) {
      label->key = settings.Get(which) ? "on" : "off";
      label->changeLanguage(language);
    }
  }
}

void OnAccessPanel::Toggle(eng::GameObject button) {
  for (AccessSettings::Switch which : AccessSettings::kAll) {
    if (!button || button.Name() != ButtonOf(which)) continue;
    eng::Preferences& prefs = world().Prefs();
    // Flips the stored value rather than shown_, which is only brought up to date by the next
    // Update.
    AccessSettings::Set(prefs, which, !AccessSettings::Read(prefs).Get(which));
  }
}

void OnAccessPanel::Close(eng::GameObject) { world().Destroy(gameObject()); }

ROOKERY_BEHAVIOUR(OnAccessPanel);

}  // namespace game
