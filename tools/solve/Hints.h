#pragma once
// The game's hint, answered by the solver: the board as the game sees it turned
// into the solver's state, and the first swipe of a shortest win from there.
// The front-ends' sessions, the headless runner and the tests lend a
// SolverHints to their world.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ContentSource.h"
#include "game/level/HintService.h"
#include "tools/solve/Solver.h"
#include "tools/solve/Timeline.h"

namespace solve {

// The solver's state of `board` as `now` describes it; nullopt with `error`
// set when `now` does not fit the board (a piece or barrel it does not have).
std::optional<State> StateOf(const Board& board, const game::BoardNow& now, std::string& error);

// The guards of `board` as `guards` describe them, in the board's order;
// nullopt with `error` set when they are not the board's guards.
std::optional<std::vector<GuardStart>> GuardsOf(const Board& board,
                                                const std::vector<game::GuardNow>& guards,
                                                std::string& error);

// The answer for `board` in state `s`, the guards standing as `guards` says
// when the frame now running began (none: as the level starts).
game::HintAnswer Hint(const Board& board, const State& s, const std::vector<GuardStart>& guards);

// Answers are kept: a level started again, or asked again from a board it
// has shown before, is answered at once.
class SolverHints : public game::HintService {
 public:
  // The shipped levels' optima, kept in a table beside them (one "level
  // swipes" line each, '#' a comment) so that a level starts without a
  // search; a test holds the table to the solver. A missing file leaves
  // every optimum to the solver. The table is the content's "optima.txt".
  void ReadOptima(const eng::ContentSource& content);
  int Optimum(const game::levelfile::LevelFile& level) override;

  game::HintAnswer Next(const game::levelfile::LevelFile& level, const game::BoardNow& now,
                        const std::vector<game::GuardNow>& guards) override;

 private:
  struct Asked {
    std::string level;  // the board's own text (WriteLevel)
    State state;
    std::vector<game::GuardNow> guards;
    bool operator==(const Asked&) const = default;
  };
  struct AskedHash {
    size_t operator()(const Asked& a) const;
  };
  static constexpr size_t kKept = 512;
  std::unordered_map<std::string, int> optima_;  // by the level file's name
  std::unordered_map<Asked, game::HintAnswer, AskedHash> answers_;
};

}  // namespace solve
