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

// A cell of the level as its text has it: row 1 is the first row written,
// column 1 the first cell of a row.
struct TextCell {
  int row = 0;
  int column = 0;
};

struct ExplainedStep {
  Step step;
  std::string level;  // the whole level text of the board after the swipe
  // What the swipe does, in order: "takes the sword", "the barrel lands on
  // the lever", "the door opens"...
  std::vector<std::string> events;
  int heroLevel = 1;             // after the swipe
  std::vector<TextCell> guards;  // where each guard is as the swipe ends
  State state;                   // the solver's state after the swipe
};

// The board after every one of `steps`, in order, from the level's start.
std::vector<ExplainedStep> Explain(const Board& board, const std::vector<Step>& steps);
inline std::vector<ExplainedStep> Explain(const Board& board, const Solution& solution) {
  return Explain(board, solution.steps);
}

// Why a level cannot be won, from the search that found no win: the pieces
// left on the closest board reached and what keeps each from the hero, or
// that the guards are in the way.
// The search without guards stops after `maxSeconds` (0: no limit).
std::string WhyNotWon(const Board& board, const Solution& solution, double maxSeconds = 0);

// A step told in full: "wait 0.25 s, then up: takes the sword; hero level 2;
// guard 1 at row 3, column 4".
std::string StepSentence(const ExplainedStep& step);

// Only the grid lines of a level text written by WriteLevel.
std::string GridOf(const std::string& level);

// "up", or "(wait 15) up" when the swipe first waits 15 frames for a guard.
std::string StepWords(const Step& step);

// Every swipe's words, joined by `separator`.
std::string MoveWords(const Solution& solution, const std::string& separator);

}  // namespace solve
