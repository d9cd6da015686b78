#pragma once
// Every key of the preference store the game uses. Readers name their own
// default when a key is absent (see each reader).
#include <string>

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

// "isSkip12": level 12 was won by play and left for the next level.
inline std::string isSkip(int level) { return "isSkip" + std::to_string(level); }
// "Unlock7": the skin tile named "7" was unlocked by a rewarded video.
inline std::string Unlock(const std::string& tileName) { return "Unlock" + tileName; }

}  // namespace game::keys
