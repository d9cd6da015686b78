/*
 * Tells the solver's results in words and level text. Explain plays the steps again through the
 * solver's Rules, and for each one BoardAt lays the new state over the starting board while
 * EventsOf compares the states before and after. StepSentence then makes one line of such a
 * record. WhyNotWon serves the searches without a win and describes what is left on the closest
 * board they reached.
 */
#include "tools/solve/Explain.h"

#include <cmath>
#include <sstream>

#include "tools/solve/LevelBoard.h"
#include "tools/solve/Timeline.h"

namespace solve {

// Takes a piece off by clearing its entry in pieceAt and leaves the pieces list whole, because the
// bits of a state and the targets of levers are indices into that list. Those bits lie in 64-bit
// masks, so a piece's index has to stay below 64.
Board BoardAt(const Board& board, const State& s) {
  Board b = board;
  for (size_t i = 0; i < b.pieces.size(); ++i) {
    if (s.removed >> i & 1) b.pieceAt[static_cast<size_t>(b.pieces[i].cell)] = -1;
    if (s.rescued >> i & 1) b.pieceAt[static_cast<size_t>(b.pieces[i].cell)] = -1;
  }
  b.barrels.clear();
  for (int i = 0; i < kMaxBarrels; ++i) {
    const int cell = s.barrel[static_cast<size_t>(i)];
    // A negative cell is a slot with no barrel on the board, such as one that sank into a trap.
    // Skipping it means the rebuilt list can number barrels differently from the state: with slot
    // 0 gone, slot 1 comes first.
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

namespace {

uint64_t Bit(size_t i) { return uint64_t{1} << i; }

// RowOf and ColumnOf already take off the padding, so the first cell of a level, at padded row 3
// and column 3, becomes row 1, column 1.
TextCell TextCellOf(const Board& board, int cell) {
  return {board.RowOf(cell) + 1, board.ColumnOf(cell) + 1};
}

std::string Where(TextCell c) {
  return "row " + std::to_string(c.row) + ", column " + std::to_string(c.column);
}

// "the level 2 enemy", "the door".
std::string PieceName(const Piece& p) {
  if (IsEnemy(p.kind)) {
    return "the level " + std::to_string(p.level) + (IsBoss(p.kind) ? " boss" : " enemy");
  }
  return std::string("the ") + game::RuleOf(p.kind).word;
}

// What one swipe from `s` did, in the order a player sees it: the hero's
// slide and what he stops at, what a barrel he pushed does, then what that
// opens. A pushed barrel stands between the hero and everything after it.
std::vector<std::string> EventsOf(const Board& board, const State& s, const Move& m) {
  // An event is a bit set in the next state but not in the one before, so what earlier swipes did
  // isn't told again. Doors and gates that open are held back in `then`, since pieces are visited
  // in list order and a door may be listed before the lever that opens it.
  std::vector<std::string> out;
  const State& n = m.next;
  const bool barrel = m.barrelCells > 0 || m.barrelPortal;
  const std::string by = barrel ? "the barrel " : "";
  if (m.hero.size() > 1) out.push_back("goes through the portal");
  if (barrel) out.push_back("pushes the barrel");
  if (m.barrelPortal) out.push_back("the barrel goes through the portal");
  std::vector<std::string> then;  // what goes with it
  for (size_t i = 0; i < board.pieces.size(); ++i) {
    const Piece& p = board.pieces[i];
    if ((n.thrown & Bit(i)) && !(s.thrown & Bit(i))) {
      out.push_back(barrel ? "the barrel lands on the lever" : "throws the lever");
    }
    if ((n.rescued & Bit(i)) && !(s.rescued & Bit(i))) out.push_back(by + "saves the princess");
    // Levers and princesses are tested above this line because they have masks of their own; from
    // here on it is about pieces this swipe removed.
    if (!(n.removed & Bit(i)) || (s.removed & Bit(i))) continue;
    if (IsEnemy(p.kind)) {
      out.push_back((barrel ? "the barrel beats " : "beats ") + PieceName(p));
    } else if (p.kind == Kind::Sword) {
      out.push_back("takes the sword");
    } else if (p.kind == Kind::Door) {
      then.push_back("the door opens");
    } else if (p.kind == Kind::Gate) {
      then.push_back("the gate opens");
    } else if (p.kind == Kind::Trap && barrel) {
      out.push_back("the barrel sinks into the trap and fills it");
    } else {
      then.push_back(PieceName(p) + " is gone");
    }
  }
  for (int b = 0; b < kMaxBarrels; ++b) {
    if ((n.fallen & (1u << b)) && !(s.fallen & (1u << b))) {
      out.push_back("the barrel falls into the pit: the pit is filled");
    }
  }
  out.insert(out.end(), then.begin(), then.end());
  if (m.outcome == Outcome::Won) out.push_back("the level is won");
  return out;
}

}  // namespace

std::vector<ExplainedStep> Explain(const Board& board, const std::vector<Step>& steps) {
  std::vector<ExplainedStep> out;
  const Rules rules(board);
  // The swipes' frames as the search counts them: a wait, the swipe, the
  // slide, the barrel's roll; each guard is shown where it is as one ends.
  int frames = 400;
  for (const Step& step : steps) frames += step.wait + kSwipeFrames + step.travel + step.settle;
  const GuardClock clock(board, board.guards.empty() ? 0 : frames);
  int frame = 0;
  State s = rules.Start();
  for (const Step& step : steps) {
    // Swipe is given no frame or guard, so this replay doesn't test whether a guard would catch
    // the hero; the steps are taken as the search timed them.
    const Move m = rules.Swipe(s, step.dir);
    ExplainedStep e{
        step,  WriteLevel(BoardAt(board, m.next), {}), EventsOf(board, s, m), m.next.level, {},
        m.next};
    frame += step.wait + kSwipeFrames + step.travel + step.settle;
    for (size_t g = 0; g < board.guards.size(); ++g) {
      const Point p = clock.At(g, frame);
      // A guard between two cells is shown on the nearer one. Rows grow as z falls, so z = -2.4
      // rounds to 2 and is told as row 3.
      e.guards.push_back(
          {static_cast<int>(std::lround(-p.z)) + 1, static_cast<int>(std::lround(p.x)) + 1});
    }
    out.push_back(std::move(e));
    // The state moves on last, because EventsOf needs the one from before the swipe.
    s = m.next;
  }
  return out;
}

std::string WhyNotWon(const Board& board, const Solution& solution, double maxSeconds) {
  // A search that hit its limit proves nothing about the guards, so this second search is run just
  // when the first one was exhausted. If it finds no win either, the pieces left over are listed
  // instead.
  if (!solution.limited && !board.guards.empty()) {
    Board still = board;
    still.guards.clear();
    SolveOptions options;
    options.maxSeconds = maxSeconds;
    const Solution free = Solve(still, options);
    if (free.found) {
      return "the guards are in the way: without them it is won in " +
             std::to_string(free.steps.size()) + " swipes (" + MoveWords(free, ", ") + ")";
    }
  }
  const State& s = solution.closestState;
  // Each sword still lying there counts for one level. A hero of level 2 with two swords left can
  // reach 4, so a level 5 enemy is called too strong and a level 4 one out of reach.
  int most = s.level;  // the hero's level once every sword left is his
  for (size_t i = 0; i < board.pieces.size(); ++i) {
    if (board.pieces[i].kind == Kind::Sword && !(s.removed & Bit(i))) ++most;
  }
  std::string left;
  for (size_t i = 0; i < board.pieces.size(); ++i) {
    const Piece& p = board.pieces[i];
    const bool enemy = IsEnemy(p.kind) && !(s.removed & Bit(i));
    const bool princess = p.kind == Kind::Princess && !(s.rescued & Bit(i));
    if (!enemy && !princess) continue;
    left += (left.empty() ? "" : "; ") + PieceName(p) + " at " + Where(TextCellOf(board, p.cell));
    if (enemy && p.level > most) {
      left += ", stronger than the hero can become (level " + std::to_string(most) + " at most)";
    } else {
      left += ", out of reach";
    }
  }
  const size_t n = solution.closest.size();
  std::string out = (solution.limited ? "closest so far: " : "closest: ") +
                    (n == 0 ? std::string("the start")
                            : "after " + std::to_string(n) + (n == 1 ? " swipe" : " swipes"));
  if (board.count > 0) left += (left.empty() ? "" : "; ") + std::string("the level's own count");
  return out + ", still to deal with: " + left;
}

std::string StepSentence(const ExplainedStep& e) {
  std::string out;
  if (e.step.wait > 0) {
    // Frames become hundredths of a second at 60 frames a second: 15 frames give 25, told as 0.25.
    // Below ten a zero is put in front, so 5 frames give 8 and read 0.08, not 0.8.
    const long hundredths = std::lround(e.step.wait * 100.0 / 60.0);
    out = "wait " + std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
          std::to_string(hundredths % 100) + " s, then ";
  }
  out += DirWord(e.step.dir);
  for (size_t i = 0; i < e.events.size(); ++i) out += (i == 0 ? ": " : "; ") + e.events[i];
  out += " (hero level " + std::to_string(e.heroLevel);
  for (size_t g = 0; g < e.guards.size(); ++g) {
    out += "; guard " + std::to_string(g + 1) + " at " + Where(e.guards[g]);
  }
  return out + ")";
}

std::string GridOf(const std::string& level) {
  std::istringstream in(level);
  std::string line, out;
  bool grid = false;
  while (std::getline(in, line)) {
    if (line == "legend") break;
    if (grid) out += line + "\n";
    // Set after the line has been handled, so the "board" line itself is left out and copying
    // begins with the next. A text without that line gives an empty string.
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
