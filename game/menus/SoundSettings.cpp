#include "game/menus/SoundSettings.h"

#include <algorithm>
#include <optional>

#include "game/level/SavedKeys.h"

namespace game {
namespace {

// The stored volume when the key holds one, else nothing (absent or damaged).
std::optional<int> StoredVolume(const eng::Preferences& prefs, const char* key) {
  const auto found = prefs.Values().find(key);
  if (found == prefs.Values().end()) return std::nullopt;
  const auto* value = std::get_if<int32_t>(&found->second);
  if (!value || *value < 0 || *value > SoundSettings::kFull) return std::nullopt;
  return *value;
}

std::string Shown(const eng::Preferences::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return "the text \"" + *text + "\"";
  return std::to_string(std::get<int32_t>(value));
}

}  // namespace

SoundSettings SoundSettings::Read(const eng::Preferences& prefs) {
  SoundSettings settings;
  settings.music = StoredVolume(prefs, keys::kMusicVolume).value_or(kFull);
  settings.effects = StoredVolume(prefs, keys::kEffectsVolume).value_or(kFull);
  settings.muted = prefs.GetInt(keys::kMute) != 0;
  return settings;
}

std::vector<std::string> SoundSettings::Damaged(const eng::Preferences& prefs) {
  std::vector<std::string> damaged;
  for (const char* key : {keys::kMusicVolume, keys::kEffectsVolume}) {
    const auto found = prefs.Values().find(key);
    if (found == prefs.Values().end() || StoredVolume(prefs, key)) continue;
    damaged.push_back(std::string("saved '") + key + "' holds " + Shown(found->second) +
                      ", not a volume from 0 to 10: full volume until it is set again");
  }
  const auto mute = prefs.Values().find(keys::kMute);
  if (mute != prefs.Values().end() && std::holds_alternative<std::string>(mute->second)) {
    damaged.push_back(std::string("saved '") + keys::kMute + "' holds " + Shown(mute->second) +
                      ", not 0 or 1: sound on until it is set again");
  }
  return damaged;
}

void SoundSettings::SetMusic(eng::Preferences& prefs, int volume) {
  prefs.SetInt(keys::kMusicVolume, std::clamp(volume, 0, kFull));
}

void SoundSettings::SetEffects(eng::Preferences& prefs, int volume) {
  prefs.SetInt(keys::kEffectsVolume, std::clamp(volume, 0, kFull));
}

void SoundSettings::SetMuted(eng::Preferences& prefs, bool muted) {
  prefs.SetInt(keys::kMute, muted ? 1 : 0);
}

float SoundSettings::Gain(int volume) {
  const float share = static_cast<float>(std::clamp(volume, 0, kFull)) / kFull;
  return share * share;
}

}  // namespace game
