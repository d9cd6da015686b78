#include "tools/solve/Hints.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "tools/solve/LevelBoard.h"
#include "tools/solve/Timeline.h"

namespace solve {
namespace {

uint64_t Bit(int i) { return uint64_t{1} << i; }

// The padded cell of a file cell; one beyond the padding stands on its edge.
int CellOf(const Board& board, game::FileCell c) {
  const int pad = Board::kPad;
  const int row = std::clamp(c.row, -pad, board.rows + pad - 1);
  const int column = std::clamp(c.column, -pad, board.columns + pad - 1);
  return board.CellOf(row, column);
}

// Sets `bits` for every piece standing on one of `cells`; false when a cell
// holds none.
bool MarkPieces(const Board& board, const std::vector<game::FileCell>& cells, uint64_t& bits,
                const char* what, std::string& error) {
  for (const game::FileCell& c : cells) {
    const int piece = board.Inside(CellOf(board, c)) ? board.pieceAt[CellOf(board, c)] : -1;
    if (piece < 0) {
      error = std::string(what) + " at column " + std::to_string(c.column) + ", row " +
              std::to_string(c.row) + " is no piece of the level";
      return false;
    }
    bits |= Bit(piece);
  }
  return true;
}

float Heading(Dir d) { return 90.0f * static_cast<float>(d); }

// Frames a player needs after a hinted swipe to ask for the next hint and
// play it.
constexpr int kPause = 90;

Solution Search(const Board& board, const State& s, const std::vector<GuardStart>& guards,
                int pause) {
  SolveOptions options;
  options.start = s;
  // The frame now running is the search's frame 1, the guards as it began.
  options.startFrame = guards.empty() ? 0 : 1;
  options.guards = guards;
  options.pause = pause;
  // Timed from where the guards stand, the gaps between them are a few
  // frames wide: every frame is tried for the swipe to play now (later ones
  // are timed again when their turn comes).
  options.firstWaitStep = 1;
  return Solve(board, options);
}

}  // namespace

std::optional<State> StateOf(const Board& board, const game::BoardNow& now, std::string& error) {
  State s;
  s.hero = static_cast<int16_t>(CellOf(board, now.hero));
  s.level = static_cast<int16_t>(now.heroLevel);
  if (!MarkPieces(board, now.gone, s.removed, "a piece gone", error) ||
      !MarkPieces(board, now.thrown, s.thrown, "a lever thrown", error) ||
      !MarkPieces(board, now.rescued, s.rescued, "a princess saved", error)) {
    return std::nullopt;
  }
  if (now.barrels.size() != board.barrels.size()) {
    error = "the level has " + std::to_string(board.barrels.size()) + " barrels, not " +
            std::to_string(now.barrels.size());
    return std::nullopt;
  }
  for (const game::BoardNow::Barrel& b : now.barrels) {
    const auto it = std::find(board.barrels.begin(), board.barrels.end(), CellOf(board, b.start));
    if (it == board.barrels.end()) {
      error = "no barrel starts at column " + std::to_string(b.start.column) + ", row " +
              std::to_string(b.start.row);
      return std::nullopt;
    }
    const auto i = static_cast<size_t>(it - board.barrels.begin());
    s.barrel[i] = b.sunk ? int16_t{-1} : static_cast<int16_t>(CellOf(board, b.at));
    if (b.fallen && !b.sunk) s.fallen |= static_cast<uint8_t>(1u << i);
  }
  return s;
}

std::optional<std::vector<GuardStart>> GuardsOf(const Board& board,
                                                const std::vector<game::GuardNow>& guards,
                                                std::string& error) {
  std::vector<GuardStart> out(guards.empty() ? 0 : board.guards.size());
  std::vector<bool> read(out.size(), false);
  for (const game::GuardNow& g : guards) {
    const int cell = CellOf(board, g.start);
    const auto it = std::find_if(board.guards.begin(), board.guards.end(),
                                 [&](const Guard& b) { return b.cell == cell; });
    const auto i = static_cast<size_t>(it - board.guards.begin());
    if (it == board.guards.end() || read[i]) {
      error = "no guard starts at column " + std::to_string(g.start.column) + ", row " +
              std::to_string(g.start.row);
      return std::nullopt;
    }
    read[i] = true;
    out[i] = {{g.column, -g.row}, g.walking, g.outward, g.movesOnIn};
  }
  if (std::find(read.begin(), read.end(), false) != read.end()) {
    error = "the level has " + std::to_string(board.guards.size()) + " guards, not " +
            std::to_string(guards.size());
    return std::nullopt;
  }
  return out;
}

game::HintAnswer Hint(const Board& board, const State& s, const std::vector<GuardStart>& guards) {
  using Kind = game::HintAnswer::Kind;
  // Guards only ever take wins away: without them the search is quick, and a
  // board it cannot win cannot be won with them either.
  Board still = board;
  still.guards.clear();
  Solution found = Search(still, s, {}, 0);
  if (!found.found) return {found.limited ? Kind::Unknown : Kind::CannotWin};
  bool playOn = false;
  if (!board.guards.empty()) {
    // A win that gives the player time to ask for each hint comes first;
    // where the guards leave none, the hint plays the swipes on itself.
    found = Search(board, s, guards, kPause);
    if (!found.found && !found.limited) {
      found = Search(board, s, guards, 0);
      playOn = found.steps.size() > 1;
    }
    if (!found.found) return {found.limited ? Kind::Unknown : Kind::CannotWin};
  }
  if (found.steps.empty()) return {Kind::Unknown};
  const Step& first = found.steps.front();
  // The model's swipe leaves the cell when the stick has been pushed for a
  // few frames after its wait; the game's hint starts the slide itself.
  const int frames = board.guards.empty() ? 0 : first.wait + kSwipeFrames;
  return {Kind::Swipe, Heading(first.dir), static_cast<float>(frames) * kFrameTime,
          static_cast<int>(found.steps.size()), playOn};
}

game::HintAnswer SolverHints::Next(const game::levelfile::LevelFile& level,
                                   const game::BoardNow& now,
                                   const std::vector<game::GuardNow>& guards) {
  std::string error;
  const std::optional<Board> board = BoardFromLevel(level, error);
  const std::optional<State> s = board ? StateOf(*board, now, error) : std::nullopt;
  const auto walking = s ? GuardsOf(*board, guards, error) : std::nullopt;
  if (!walking) {
    eng::Log::Error("hint: " + level.fileName + ": " + error);
    return {};
  }
  Asked asked{WriteLevel(*board, {}), *s, guards};
  if (const auto kept = answers_.find(asked); kept != answers_.end()) return kept->second;
  if (answers_.size() >= kKept) answers_.clear();
  const game::HintAnswer answer = Hint(*board, *s, *walking);
  answers_.emplace(std::move(asked), answer);
  return answer;
}

void SolverHints::ReadOptima(const eng::ContentSource& content) {
  std::istringstream in(content.Read("optima.txt").value_or(""));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int level = 0, swipes = 0;
    if (line.empty() || line[0] == '#' || !(fields >> level >> swipes)) continue;
    optima_["levels/" + std::to_string(level) + ".txt"] = swipes;
  }
}

int SolverHints::Optimum(const game::levelfile::LevelFile& level) {
  if (const auto kept = optima_.find(level.fileName); kept != optima_.end()) return kept->second;
  std::string error;
  const std::optional<Board> board = BoardFromLevel(level, error);
  const Solution best = board ? Solve(*board) : Solution{};
  const int swipes = best.found ? static_cast<int>(best.steps.size()) : 0;
  optima_[level.fileName] = swipes;
  return swipes;
}

size_t SolverHints::AskedHash::operator()(const Asked& a) const {
  size_t h = std::hash<std::string>{}(a.level) ^ StateHash {}(a.state);
  for (const game::GuardNow& g : a.guards) {
    h = h * 0x9E3779B97F4A7C15ull ^ std::hash<float>{}(g.column) ^ std::hash<float>{}(g.row) ^
        std::hash<float>{}(g.movesOnIn);
  }
  return h;
}

}  // namespace solve
