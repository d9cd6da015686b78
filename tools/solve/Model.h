#pragma once
// The rules of one swipe on the compact board: the hero's slide and what it
// ends on, a pushed barrel's roll, levers, doors and lever targets, the portal
// and the princess. Guards are left to Timeline.h: here they only walk.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/solve/Board.h"

namespace solve {

constexpr int kMaxBarrels = 4;

struct State {
  uint64_t removed = 0;  // per piece: killed, taken, opened, gone
  uint64_t thrown = 0;   // per lever piece
  uint64_t rescued = 0;  // per princess piece
  int16_t hero = 0;
  int16_t level = 1;
  uint8_t fallen = 0;                                       // per barrel
  std::array<int16_t, kMaxBarrels> barrel{-1, -1, -1, -1};  // cell, or -1 once destroyed

  bool operator==(const State&) const = default;
};

struct StateHash {
  size_t operator()(const State& s) const;
};

// One straight run of the hero or a barrel: from a cell, `cells` steps along dir.
struct Run {
  int from = 0;
  int cells = 0;
  Dir dir = Dir::Up;
};

// A swipe's runs, kept in the move itself: a search makes millions of moves.
class Runs {
 public:
  static constexpr int kMax = 10;  // beyond this many portal jumps a swipe is a loop
  void push_back(const Run& r) {
    if (n_ < kMax) runs_[n_++] = r;
  }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  const Run& operator[](size_t i) const { return runs_[i]; }
  const Run& front() const { return runs_[0]; }
  const Run* begin() const { return runs_.data(); }
  const Run* end() const { return runs_.data() + n_; }

 private:
  std::array<Run, kMax> runs_{};
  size_t n_ = 0;
};

enum class Outcome : uint8_t { Moved, Won, Lost, Invalid };

struct Move {
  Outcome outcome = Outcome::Invalid;
  State next;
  Runs hero;            // the hero's runs; more than one after a portal
  int barrelCells = 0;  // cells a pushed barrel rolls, over all its runs
  bool barrelPortal = false;
  bool changed = false;  // anything but the hero's cell changed
};

class Rules {
 public:
  explicit Rules(const Board& board);

  const Board& GetBoard() const { return board_; }
  State Start() const;
  Move Swipe(const State& s, Dir d) const;
  bool Won(const State& s) const;
  // Pieces still to deal with: the count the level manager watches.
  int Remaining(const State& s) const;
  int Enemies() const { return static_cast<int>(enemies_.size()); }

 private:
  // What a probe meets on a cell, by the game's piece table.
  struct Seen {
    const game::PieceRule* rule = nullptr;
    int index = -1;  // barrel or piece
  };
  Seen Look(const State& s, int cell, int ignoreBarrel) const;
  // The hero's arrival on what his slide stopped at; false when it made the
  // swipe invalid (a barrel sent round a portal loop).
  bool Arrive(State& s, game::Arrival arrival, int piece, Dir d, Move& m) const;
  void Throw(State& s, int lever) const;
  void RemoveObstacle(State& s, int obstacle) const;
  void Push(State& s, int barrel, Dir d, Move& m) const;

  Board board_;
  std::vector<int> enemies_, princesses_;
};

}  // namespace solve
