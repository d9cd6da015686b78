#pragma once
// What the menu scenes share: the colour of every full-screen fade, and the
// way out to the furthest level reached.
#include "engine/Math.h"

namespace eng {
class World;
}

namespace game {

// Fade blue (0.18, 0.56, 0.79) with the given alpha; a negative alpha draws nothing.
inline eng::Color FadeBlue(float alpha) { return eng::Color(0.18f, 0.56f, 0.79f, alpha); }

// Sets the bridge's curLevel to the saved "level" and loads the scene of that
// number (the level scenes are named by their number).
void OpenFurthestLevel(eng::World& world);

}  // namespace game
