// The game's models, built in code. Board cells are 5 x 5 units; pieces stand on
// y = 0 (the top of the floor), face +Z and have their right-hand side at +X.
//
// Names:
//   hero      "knight1" ... "knight10"   the hero's skins, in skin-number order
//   enemies   "goblin", "skeleton"       an enemy's two looks (child 0, child 1)
//             "boss_ogre", "boss_lord"   the two bosses' looks, twice the size
//   pieces    "sword" (a sword in a stone), "lever" (handle leans left; the lever
//             object turned to (0, 0, -90) shows it thrown to the right; its base is
//             symmetric under that turn), "door_frame", "door_leaf" (centred on its
//             own origin, 2.5 wide and 5 tall: lay the leaves out at (-1.25, 2.5, 0)
//             and (1.25, 2.5, 0)), "rock" and "gate" (lever targets), "trap"
//             (spikes), "barrel" (centred on its origin, rolls about X, radius 2:
//             place it at height 2), "hole" (rim of a pit), "portal" and
//             "portal_exit", "guard" and "guard_aura" (the patrolling guard's two
//             children), "princess"
//   board     "floor" (built with Z up: the decoration's turn (-90, k * 90, 0) stands
//             it upright, top face at the origin; use a floor material), "wall",
//             "water" (a wide sheet, use the material "water")
//   arrow     "arrow" (chevron ahead of the hero), "marker" (built in the X-Y plane
//             facing -Z, tip along +Y, for a marker pitched 90 degrees), "kill",
//             "notkill", "sky" (stop indicators, upright)
//   badges    "stars1", "stars2", "stars3" (one, two, three stars centred on the
//             origin, facing -Z tilted 60 degrees up towards a camera above)
//   effects   "spark", "shard", "drop", "cube", "confetti" (small white particles,
//             about 1 unit across, to be tinted with an "fx_" material)
#pragma once

#include <string>
#include <vector>

#include "Mesh.h"

namespace rookery::render {

// The named model, built on first use; an unknown name yields nullptr.
const Mesh* FindModel(const std::string& name);
std::vector<std::string> ModelNames();

}  // namespace rookery::render
