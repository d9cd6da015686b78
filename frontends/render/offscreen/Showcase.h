// A board that shows every model, for snapshots and render tests without any
// level content: a 5 x 7 board of floor blocks in the four material sets with
// pieces on its cells, a camera framed for portrait, a panel, and texts.
#pragma once

#include <string>
#include <vector>

#include "engine/World.h"

namespace rookery::render {

struct ShowcasePiece {
  std::string model;
  glm::vec3 position;  // cell centre on the floor
};

// Builds the showcase into the (empty) world and returns the pieces it placed.
std::vector<ShowcasePiece> BuildShowcase(eng::World& world);

}  // namespace rookery::render
