/*
 * Shows the stored sound settings and lets the buttons change them. The volume and sound buttons
 * write only to the store; Update compares it with shown_ each frame and redraws through Show, so
 * changes from elsewhere appear too. Start stops the hero's controller and Close gives it back,
 * with heroStopped_ remembering whether this panel was the one that stopped it.
 */
#include "game/menus/OnSettingsPanel.h"

#include <string>

#include "engine/World.h"
#include "game/hero/Controll.h"
#include "game/localisation/languageKey.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

const eng::Color kLit{0.98f, 0.84f, 0.3f, 1};
const eng::Color kUnlit{0.04f, 0.1f, 0.16f, 1};

// A bar of steps, the children "step1" to "step10": lit up to the volume (not
// "1": a level's arrow finds its markers by those names).
void ShowVolume(eng::GameObject bar, int volume) {
  if (!bar) return;
  for (int step = 1; step <= SoundSettings::kFull; ++step) {
    if (eng::GameObject segment = bar.FindChild("step" + std::to_string(step))) {
      // A volume of 3 lights step1 to step3 and darkens the rest; 0 darkens them all.
      segment.Sprite().color = step <= volume ? kLit : kUnlit;
    }
  }
}

}  // namespace

void OnSettingsPanel::Describe(eng::TypeInfo<OnSettingsPanel>& t) {
  t.Field("musicBar", &OnSettingsPanel::musicBar)
      .Field("effectsBar", &OnSettingsPanel::effectsBar)
      .Field("soundState", &OnSettingsPanel::soundState)
      .Method("MusicDown", &OnSettingsPanel::MusicDown)
      .Method("MusicUp", &OnSettingsPanel::MusicUp)
      .Method("EffectsDown", &OnSettingsPanel::EffectsDown)
      .Method("EffectsUp", &OnSettingsPanel::EffectsUp)
      .Method("ToggleSound", &OnSettingsPanel::ToggleSound)
      .Method("NextLanguage", &OnSettingsPanel::NextLanguage)
      .Method("Close", &OnSettingsPanel::Close);
}

void OnSettingsPanel::Start() {
  SwitchHero(false);
  Show(SoundSettings::Read(world().Prefs()));
}

void OnSettingsPanel::Update() {
  const SoundSettings stored = SoundSettings::Read(world().Prefs());
  if (stored != shown_) Show(stored);
}

void OnSettingsPanel::Show(const SoundSettings& settings) {
  shown_ = settings;
  ShowVolume(musicBar, settings.music);
  ShowVolume(effectsBar, settings.effects);
  if (auto* label = soundState ? soundState.Get<languageKey>() : nullptr) {
    // The label speaks of the sound, not of the muting, so muted reads "off".
    label->key = settings.muted ? "off" : "on";
    label->changeLanguage(ASSDK::Required(world()).languageName);
  }
}

void OnSettingsPanel::MusicDown(eng::GameObject) {
  // The step is taken from the stored volume, not from shown_, which may lag until the next
  // Update. The other volume buttons do the same.
  SoundSettings::SetMusic(world().Prefs(), SoundSettings::Read(world().Prefs()).music - 1);
}

void OnSettingsPanel::MusicUp(eng::GameObject) {
  SoundSettings::SetMusic(world().Prefs(), SoundSettings::Read(world().Prefs()).music + 1);
}

void OnSettingsPanel::EffectsDown(eng::GameObject) {
  SoundSettings::SetEffects(world().Prefs(), SoundSettings::Read(world().Prefs()).effects - 1);
}

void OnSettingsPanel::EffectsUp(eng::GameObject) {
  SoundSettings::SetEffects(world().Prefs(), SoundSettings::Read(world().Prefs()).effects + 1);
}

void OnSettingsPanel::ToggleSound(eng::GameObject) {
  SoundSettings::SetMuted(world().Prefs(), !SoundSettings::Read(world().Prefs()).muted);
}

void OnSettingsPanel::NextLanguage(eng::GameObject) {
  ASSDK::Required(world()).changeLanguageName();
}

void OnSettingsPanel::Close(eng::GameObject) {
  // Has to come before the panel is destroyed, since heroStopped_ goes with it.
  if (heroStopped_) SwitchHero(true);
  world().Destroy(gameObject());
}

void OnSettingsPanel::SwitchHero(bool on) {
  eng::GameObject hero = Find(names::kHero);
  auto* controll = hero ? hero.Get<Controll>() : nullptr;
  // A scene without a hero is left alone. If the controller was already off when the panel opened,
  // heroStopped_ stays false, and Close does not switch on what something else had switched off.
  if (!controll || (!on && !controll->enabled)) return;
  controll->enabled = on;
  heroStopped_ = !on;
}

ROOKERY_BEHAVIOUR(OnSettingsPanel);

}  // namespace game
