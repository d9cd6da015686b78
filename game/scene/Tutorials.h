#pragma once
// The tutorial panels: which won levels show one, and the button inside it
// that dismisses it. The level manager, the level files' check, the level
// generator and the solver's replays all read this one table.
#include <array>
#include <string>

#include "game/scene/SceneNames.h"

namespace game {

struct Tutorial {
  int level;
  const char* panel;   // the panel object, and the level file's `tutorial` value
  const char* button;  // the object whose press dismisses it
};

inline constexpr std::array<Tutorial, 6> kTutorials = {{
    {1, names::kTutorAxies, names::kTutorAxiesButton},
    {4, names::kTutorSword, names::kTutorSwordButton},
    {86, names::kTips, names::kTips},
    {96, names::kTips, names::kTips},
    {106, names::kTips, names::kTips},
    {116, names::kTips, names::kTips},
}};

// The tutorial that level `level` shows when won, or null.
inline const Tutorial* TutorialOfLevel(int level) {
  for (const Tutorial& t : kTutorials) {
    if (t.level == level) return &t;
  }
  return nullptr;
}

// The tutorial shown on `panel`, or null when no tutorial uses that object.
inline const Tutorial* TutorialOfPanel(const std::string& panel) {
  for (const Tutorial& t : kTutorials) {
    if (panel == t.panel) return &t;
  }
  return nullptr;
}

}  // namespace game
