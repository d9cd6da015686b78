#pragma once
// What lies each way from the knight, in words, for a player who may not see
// the board: his level, then for up, down, left and right how far a slide
// would take him and what stops him there (an enemy, its level and whether
// he beats it, a wall, a pit, a closed door, ...). The answers are his own
// planner's: the pass that aiming runs is run once a way, and the plan and
// the arrow are then put back as they stood.
#include <string>

namespace eng {
class World;
}

namespace game {

// The answer in the game's language; empty unless the knight stands ready
// on his cell.
std::string LookAround(eng::World& world);

}  // namespace game
