#pragma once
// Every key of the preference store the game uses. Readers name their own
// default when a key is absent (see each reader).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Preferences.h"

namespace game::keys {

inline constexpr const char* kFirstStart = "firstStart";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kScore = "score";
inline constexpr const char* kCurSkin = "curSkin";
inline constexpr const char* kAtt = "att";
inline constexpr const char* kNumLvlPlayer = "numLvlPlayer";
inline constexpr const char* kShowRateUs = "showRateUs";
inline constexpr const char* kNotify = "Notify";
inline constexpr const char* kNotify4 = "Notify4";
inline constexpr const char* kLanguageName = "languageName";
// The game's own: 1 once the rating panel has been shown, which it is at most
// once per installation.
inline constexpr const char* kRateItShown = "rateItShown";
// The sound settings (SoundSettings): two volumes and the mute switch.
inline constexpr const char* kMusicVolume = "musicVolume";
inline constexpr const char* kEffectsVolume = "effectsVolume";
inline constexpr const char* kMute = "mute";
// The accessibility switches (AccessSettings), each 0 or 1.
inline constexpr const char* kArrowButtons = "arrowButtons";
inline constexpr const char* kReduceMotion = "reduceMotion";
// The keys the player chose for each action (KeyBindings): a text of up to two
// key names, "Up W". Absent: the action's own keys.
inline constexpr const char* kKeyUp = "keyUp";
inline constexpr const char* kKeyDown = "keyDown";
inline constexpr const char* kKeyLeft = "keyLeft";
inline constexpr const char* kKeyRight = "keyRight";
inline constexpr const char* kKeyConfirm = "keyConfirm";
inline constexpr const char* kKeyBack = "keyBack";
inline constexpr const char* kKeyUndo = "keyUndo";
inline constexpr const char* kKeyHint = "keyHint";
inline constexpr const char* kKeyMute = "keyMute";
inline constexpr const char* kKeyFullScreen = "keyFullScreen";
inline constexpr const char* kLargeText = "largeText";
inline constexpr const char* kHighContrast = "highContrast";

// "isSkip12": level 12 was won by play and left for the next level.
inline std::string isSkip(int level) { return "isSkip" + std::to_string(level); }
// "Unlock7": the skin tile named "7" was unlocked by a rewarded video.
inline std::string Unlock(const std::string& tileName) { return "Unlock" + tileName; }

// Adds `amount` to a saved count, stopping at the largest 32-bit value: a
// total that wrapped round would show (and compare) as a negative number.
inline void AddToSaved(eng::Preferences& prefs, const std::string& key, int32_t amount) {
  const int64_t sum = int64_t{prefs.GetInt(key)} + amount;
  prefs.SetInt(key,
               static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
}

}  // namespace game::keys
