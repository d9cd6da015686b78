#pragma once
// The player's accessibility switches, kept in the preference store beside the
// sound settings: the four arrow buttons that aim and send the knight without a
// swipe, calm decoration (no effect bursts, flashes, pulses or shakes), larger
// interface text and a high-contrast look. Each is a switch of its own, 0 or 1.
//
// An older save has none of these keys and reads as all off. A damaged value
// (a text, or a number other than 0 or 1) reads as off and is left in the
// store as it is until the player sets that switch again.
#include <string>
#include <vector>

#include "engine/Preferences.h"

namespace eng {
class World;
}

namespace game {

struct AccessSettings {
  enum class Switch { ArrowButtons, ReduceMotion, LargeText, HighContrast };
  static constexpr Switch kAll[] = {Switch::ArrowButtons, Switch::ReduceMotion, Switch::LargeText,
                                    Switch::HighContrast};

  bool arrowButtons = false;
  bool reduceMotion = false;
  bool largeText = false;
  bool highContrast = false;

  static AccessSettings Read(const eng::Preferences& prefs);
  // A line for each damaged value, naming its key and what it holds.
  static std::vector<std::string> Damaged(const eng::Preferences& prefs);
  // Writes that switch's own key only.
  static void Set(eng::Preferences& prefs, Switch which, bool on);
  static const char* KeyOf(Switch which);

  bool Get(Switch which) const;
  // Calm decoration: the player's switch, or the device's own wish (a browser's
  // prefers-reduced-motion) that the front-end reports.
  bool CalmMotion(bool deviceWish) const { return reduceMotion || deviceWish; }

  bool operator==(const AccessSettings&) const = default;
};

// Whether decoration keeps still in this world: the player's switch or the
// device's wish. The knight, the pieces and their timings never change with it;
// effect bursts, flashes, pulses and shakes stay away.
bool CalmMotion(eng::World& world);

}  // namespace game
