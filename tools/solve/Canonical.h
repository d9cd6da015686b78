#pragma once
// A board's layout in a form that is the same for the board, its mirror images
// and its quarter turns: two levels with the same form are copies.
#include <string>

#include "tools/solve/Board.h"

namespace solve {

std::string CanonicalLayout(const Board& board);

}  // namespace solve
