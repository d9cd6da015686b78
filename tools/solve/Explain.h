#pragma once
// A solution told as boards: the level after each swipe, written in the level
// format, so that an author can follow it in text (rookery-solve --explain)
// and the editor can paint each step on its grid.
#include <string>
#include <vector>

#include "tools/solve/Solver.h"

namespace solve {

// The board as it stands in state `s`: pieces that are gone are left out, the
// hero and the barrels stand where they are, a barrel that fell fills its
// pit. Guards keep their starting cells.
Board BoardAt(const Board& board, const State& s);

struct ExplainedStep {
  Step step;
  std::string level;  // the whole level text of the board after the swipe
};

// The board after every step of `solution`, in order.
std::vector<ExplainedStep> Explain(const Board& board, const Solution& solution);

// Only the grid lines of a level text written by WriteLevel.
std::string GridOf(const std::string& level);

// "up", or "(wait 15) up" when the swipe first waits 15 frames for a guard.
std::string StepWords(const Step& step);

// Every swipe's words, joined by `separator`.
std::string MoveWords(const Solution& solution, const std::string& separator);

}  // namespace solve
