/*
 * Loads the sound settings from the preferences, stores changes to them and turns a volume step
 * into a gain. Read and Damaged share the checks StoredVolume and UnreadableFlag, so a value is
 * reported by the same test that makes Read use its default. Neither of them writes; only the
 * setters do.
 */
#include "game/menus/SoundSettings.h"

#include <algorithm>
#include <optional>

#include "game/level/SavedKeys.h"

namespace game {
namespace {

constexpr int32_t kUnread = -1;  // no volume and no flag

// The stored volume when the key holds one, else nothing (absent or damaged).
std::optional<int> StoredVolume(const eng::Preferences& prefs, const char* key) {
  // The fallback -1 lies outside 0 to 10, so one range test covers absent, unreadable and
  // out-of-range values.
  const int32_t volume = prefs.GetInt(key, kUnread);
  if (volume < 0 || volume > SoundSettings::kFull) return std::nullopt;
  return volume;
}

// A flag the store holds but cannot read as a number: both fallbacks come back.
bool UnreadableFlag(const eng::Preferences& prefs, const char* key) {
  // One fallback is not enough, since a stored -1 would look like it. Asked twice, a stored -1
  // answers -1 both times, but a text answers -1 and then -2.
  return prefs.Has(key) && prefs.GetInt(key, kUnread) == kUnread &&
         prefs.GetInt(key, kUnread - 1) == kUnread - 1;
}

std::string Damage(const eng::Preferences& prefs, const char* key, const char* what) {
  return std::string("saved '") + key + "' holds " +
         prefs.ToJson().value(key, nlohmann::json()).dump() + ", " + what;
}

}  // namespace

SoundSettings SoundSettings::Read(const eng::Preferences& prefs) {
  SoundSettings settings;
  settings.music = StoredVolume(prefs, keys::kMusicVolume).value_or(kFull);
  settings.effects = StoredVolume(prefs, keys::kEffectsVolume).value_or(kFull);
  settings.muted = !UnreadableFlag(prefs, keys::kMute) && prefs.GetInt(keys::kMute) != 0;
  return settings;
}

std::vector<std::string> SoundSettings::Damaged(const eng::Preferences& prefs) {
  std::vector<std::string> damaged;
  for (const char* key : {keys::kMusicVolume, keys::kEffectsVolume}) {
    // An absent key is no damage, so its presence is tested first.
    if (prefs.Has(key) && !StoredVolume(prefs, key))
      damaged.push_back(
          Damage(prefs, key, "not a volume from 0 to 10: full volume until it is set again"));
  }
  if (UnreadableFlag(prefs, keys::kMute))
    damaged.push_back(Damage(prefs, keys::kMute, "not 0 or 1: sound on until it is set again"));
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
  // Step 5 gives 0.5 and a gain of 0.25. The cast must precede the division, or every step below
  // 10 would become 0.
  const float share = static_cast<float>(std::clamp(volume, 0, kFull)) / kFull;
  return share * share;
}

}  // namespace game
