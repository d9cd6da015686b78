#include "game/localisation/languageKey.h"

#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/languages.h"
#include "game/platform/ASSDK.h"

namespace game {

void languageKey::Describe(eng::TypeInfo<languageKey>& t) {
  t.Field("key", &languageKey::key)
      .Field("suffix", &languageKey::suffix)
      .Message("changeLanguage", &languageKey::changeLanguage);
}

void languageKey::Awake() {
  ASSDK* sdk = ASSDK::Instance(world());
  if (!sdk) return;
  const eng::BehaviourRef<languageKey> self(this);
  subscription_ = sdk->changeLanguage.Subscribe([self](const std::string& name) {
    if (languageKey* label = self.Get()) label->changeLanguage(name);
  });
}

void languageKey::Start() { Refresh(); }

// Before the bridge has loaded its language (a label that starts ahead of it
// in the bridge's own first frame, or a scene opened without a bridge) the
// label reads the saved language, which is what the bridge loads.
void languageKey::Refresh() {
  const ASSDK* sdk = ASSDK::Instance(world());
  if (sdk && !sdk->languageName.empty()) {
    changeLanguage(sdk->languageName);
  } else {
    changeLanguage(
        world().Prefs().GetString(keys::kLanguageName, LanguageList::Of(world()).Default()));
  }
}

void languageKey::OnDestroy() {
  if (subscription_ == 0) return;
  if (ASSDK* sdk = ASSDK::Instance(world())) sdk->changeLanguage.Unsubscribe(subscription_);
  subscription_ = 0;
}

void languageKey::changeLanguage(const std::string& name) {
  const std::optional<std::string> text = languages::getText(world(), name, key);
  if (!text) return;
  eng::GameObject self = gameObject();
  if (self.HasTextMesh()) {
    self.Text3D().text = *text + suffix;
  } else if (self.HasUIText()) {
    self.UITextComponent().text = *text + suffix;
  }
}

ROOKERY_BEHAVIOUR(languageKey);

}  // namespace game
