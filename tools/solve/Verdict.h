#pragma once
// Everything the solver can tell an author about one level text at once: the
// checker's mistakes, or the shortest win with the board after each swipe, or
// that it cannot be won, and the first dead end the board does not show. The
// editor's worker and rookery-solve --explain both ask this.
#include <string>
#include <vector>

#include "tools/solve/Explain.h"

namespace solve {

struct VerdictOptions {
  size_t maxStates = 4'000'000;     // the search for a win
  size_t surveyStates = 2'000'000;  // the walk over every reachable state
  // The search and the survey together answer within this many seconds (0:
  // no limit): the search has three quarters of it, the survey what is left.
  double maxSeconds = 8;
  Progress progress;  // called while the search runs
};

struct Verdict {
  enum class Kind { Invalid, Won, CannotWin, Limited };
  Kind kind = Kind::Invalid;  // Limited: no answer within the limit
  std::string problems;       // "file:line:column: message" lines, as rookery-check prints them
  Solution solution;
  // The board after each swipe of the solution; without one, of the way to
  // the closest board reached.
  std::vector<ExplainedStep> steps;
  std::string start;   // the level text of the starting board
  std::string reason;  // without a win: why, and the closest board reached
  Survey survey;

  // "won in 7 swipes: right, up, ..." or "cannot be won" and the reason on a
  // line of its own, then, on a line of its own, "a dead end the board does
  // not show after: up, left" if there is one.
  std::string Summary() const;
};

Verdict Judge(const std::string& text, const std::string& fileName,
              const VerdictOptions& options = {});

}  // namespace solve
