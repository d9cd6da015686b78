#pragma once
// The player's sound settings, kept in the preference store beside the
// progress: the music's and the effects' volume, each in steps from 0 (silent)
// to 10 (full), and the mute switch. Muting is a switch of its own, not both
// volumes put to 0, so that the sound comes back at the volumes the player
// chose; the settings panel shows the switch and the sound button turns it.
//
// An older save has none of these keys and reads as full volume, sound on. A
// damaged value (a text, or a number out of range) reads as its default and is
// left in the store as it is until the player sets that value again.
#include <string>
#include <vector>

#include "engine/Preferences.h"

namespace game {

struct SoundSettings {
  static constexpr int kFull = 10;

  int music = kFull;
  int effects = kFull;
  bool muted = false;

  static SoundSettings Read(const eng::Preferences& prefs);
  // A line for each damaged value, naming its key and what it holds.
  static std::vector<std::string> Damaged(const eng::Preferences& prefs);
  // Each writes its own key only, the volume held to 0..10.
  static void SetMusic(eng::Preferences& prefs, int volume);
  static void SetEffects(eng::Preferences& prefs, int volume);
  static void SetMuted(eng::Preferences& prefs, bool muted);

  // Nothing is heard: muted, or both volumes at 0 (the sound button shows it
  // so, and its press brings the sound back).
  bool Silent() const { return muted || (music == 0 && effects == 0); }

  // A volume step as a gain: the square of its share, as loudness is heard.
  static float Gain(int volume);

  bool operator==(const SoundSettings&) const = default;
};

}  // namespace game
