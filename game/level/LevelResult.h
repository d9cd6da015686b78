#pragma once
// How a level went, kept beside the progress keys without touching any of them:
// one text key a level, "result12" = "best=7 optimum=7 hints=1" (the day's
// level's under its date, "daily2027-01-04", with its own "score="). A version
// that does not know the key keeps it as it stands; words this version does
// not know (a later version's) are written back as they were. A value that
// does not read is logged and kept under "result12.damaged" before anything
// is written over it.
#include <string>

#include "engine/Preferences.h"

namespace game {

struct LevelResult {
  int best = 0;      // fewest swipes of a win by play; 0 before the first
  int optimum = 0;   // the solver's fewest swipes; 0 when not known
  int hints = 0;     // hints shown on the level, every try counted
  std::string rest;  // the words of a later version, in their order
  int score = 0;     // the day's level only: its best award; 0 before the first

  bool Won() const { return best > 0; }
  // Won in as few swipes as the solver knows of.
  bool Optimal() const { return Won() && optimum > 0 && best <= optimum; }

  // "result12".
  static std::string Key(int level);
  static LevelResult Read(eng::Preferences& prefs, int level);
  void Write(eng::Preferences& prefs, int level) const;
  static LevelResult Read(eng::Preferences& prefs, const std::string& key);
  void Write(eng::Preferences& prefs, const std::string& key) const;
};

}  // namespace game
