/*
 * Plays a solution again on the solver's rules and writes the board after each swipe as level
 * text. Each swipe starts from the state the one before it left, so the steps must be taken in
 * order.
 */
#include "tools/solve/Explain.h"

#include <sstream>

#include "tools/solve/LevelBoard.h"

namespace solve {

Board BoardAt(const Board& board, const State& s) {
  Board b = board;
  for (size_t i = 0; i < b.pieces.size(); ++i) {
    // Bit i of either mask stands for piece i. Only the grid entry is cleared; the piece stays in
    // the list, so the indices that levers hold remain right.
    if (s.removed >> i & 1) b.pieceAt[static_cast<size_t>(b.pieces[i].cell)] = -1;
    if (s.rescued >> i & 1) b.pieceAt[static_cast<size_t>(b.pieces[i].cell)] = -1;
  }
  b.barrels.clear();
  for (int i = 0; i < kMaxBarrels; ++i) {
    const int cell = s.barrel[static_cast<size_t>(i)];
    if (cell < 0) continue;
    if (s.fallen & (1u << i)) {
      b.floor[static_cast<size_t>(cell)] = 1;
    } else {
      b.barrels.push_back(cell);
    }
  }
  b.hero = s.hero;
  b.heroLevel = s.level;
  return b;
}

std::vector<ExplainedStep> Explain(const Board& board, const Solution& solution) {
  std::vector<ExplainedStep> out;
  const Rules rules(board);
  State s = rules.Start();
  for (const Step& step : solution.steps) {
    s = rules.Swipe(s, step.dir).next;
    out.push_back({step, WriteLevel(BoardAt(board, s), {})});
  }
  return out;
}

std::string GridOf(const std::string& level) {
  std::istringstream in(level);
  std::string line, out;
  bool grid = false;
  while (std::getline(in, line)) {
    if (line == "legend") break;
    if (grid) out += line + "\n";
    // Set after the line is tested for output, so the "board" line itself is left out. A text
    // without a legend is read to its end.
    grid = grid || line == "board";
  }
  return out;
}

std::string StepWords(const Step& step) {
  const std::string dir = DirWord(step.dir);
  return step.wait > 0 ? "(wait " + std::to_string(step.wait) + ") " + dir : dir;
}

std::string MoveWords(const Solution& solution, const std::string& separator) {
  std::string out;
  for (const Step& step : solution.steps) out += (out.empty() ? "" : separator) + StepWords(step);
  return out;
}

}  // namespace solve
