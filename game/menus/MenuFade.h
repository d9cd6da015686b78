#pragma once
// What the menu scenes share: the colour of every full-screen fade, and the
// way out to the furthest level reached.
#include "engine/Math.h"

namespace eng {
class Preferences;
class World;
}  // namespace eng

namespace game {

// Fade blue (0.18, 0.56, 0.79) with the given alpha; a negative alpha draws nothing.
inline eng::Color FadeBlue(float alpha) { return eng::Color(0.18f, 0.56f, 0.79f, alpha); }

// The saved "level" as a scene that exists: from the first level to the one
// past the last, which says the game is done.
int OpenableLevel(const eng::Preferences& prefs);

// Mends a saved "level" that names no scene, with a warning in the log: one below the
// first level (or none at all, as in a cut file) becomes 1, so a win raises it
// again. One past the scenes there are (a save of a version with more levels)
// is kept as it is and only opened as the last scene.
void MendFurthestLevel(eng::Preferences& prefs);

// Sets the bridge's curLevel to the openable level and loads the scene of that
// number (the level scenes are named by their number).
void OpenFurthestLevel(eng::World& world);

}  // namespace game
