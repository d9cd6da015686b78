/*
 * Searches for puzzle boards that fit a recipe by a random walk steered by the solver. Generate
 * draws a random board, changes it step by step and keeps changes that bring the shortest solution
 * no farther from the wanted length; Reject then judges the boards whose length fits. Guards join
 * only afterwards, laid across the way of an accepted solution and judged again. One generator,
 * seeded by the caller, is handed through all the steps, so adding, dropping or reordering a
 * single draw changes the levels that existing seeds give.
 */
#include "tools/levelgen/Generator.h"

#include <algorithm>

namespace levelgen {
namespace {

using solve::Board;
using solve::Kind;
using solve::Piece;
using Rng = std::mt19937_64;

// Bounds each solver run and the survey in Reject; another value can change which level a seed
// gives.
constexpr size_t kSearchStates = 400'000;

solve::SolveOptions Options() {
  solve::SolveOptions o;
  o.maxStates = kSearchStates;
  return o;
}

// Drawn by hand rather than by std::uniform_int_distribution or std::shuffle,
// whose draws differ between standard libraries: the day's level must come out
// the same natively and in the browser.
int Pick(Rng& rng, int lo, int hi) {
  // Both ends are included: lo 2 and hi 3 add 0 or 1 to 2. hi must not be below lo, as hi = lo - 1
  // would divide by zero.
  return lo + static_cast<int>(rng() % static_cast<uint64_t>(hi - lo + 1));
}

template <class T>
void Shuffle(std::vector<T>& items, Rng& rng) {
  // Fisher-Yates from the back: slot i - 1 swaps with one of the slots 0 to i - 1, itself
  // included.
  for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[rng() % i]);
}

bool Free(const Board& b, int cell) {
  // The Inside test comes first because the cell indexes the arrays after it. Barrels and guards
  // have lists of their own, and a guard blocks only his start cell here, not the rest of his
  // lane.
  if (!b.Inside(cell) || !b.floor[static_cast<size_t>(cell)] || b.wall[static_cast<size_t>(cell)])
    return false;
  if (b.pieceAt[static_cast<size_t>(cell)] >= 0 || cell == b.hero || cell == b.exit) return false;
  for (int c : b.barrels) {
    if (c == cell) return false;
  }
  for (const solve::Guard& g : b.guards) {
    if (g.cell == cell) return false;
  }
  return true;
}

// A free cell away from the edge when the edge is walled, or -1.
int FreeCell(const Board& b, Rng& rng, bool inner) {
  // Gives up after 200 draws, so -1 can also come from a crowded board that still has a free cell.
  // With 7 rows, inner draws rows 1 to 5, otherwise 0 to 6.
  for (int tries = 0; tries < 200; ++tries) {
    const int r = Pick(rng, inner ? 1 : 0, b.rows - (inner ? 2 : 1));
    const int c = Pick(rng, inner ? 1 : 0, b.columns - (inner ? 2 : 1));
    const int cell = b.CellOf(r, c);
    if (Free(b, cell)) return cell;
  }
  return -1;
}

// Returns the piece's index in b.pieces, which levers store as their target, or -1 when no cell
// was found.
int AddPiece(Board& b, Rng& rng, Piece p, bool inner) {
  p.cell = FreeCell(b, rng, inner);
  if (p.cell < 0) return -1;
  b.AddPiece(p);
  return static_cast<int>(b.pieces.size()) - 1;
}

// The cells a guard walks over, from its start cell along its direction.
std::vector<int> Lane(const Board& b, const solve::Guard& g) {
  static constexpr solve::Dir kWay[] = {solve::Dir::Up, solve::Dir::Down, solve::Dir::Left,
                                        solve::Dir::Right};
  std::vector<int> lane{g.cell};
  // An interval counts quarters, one cell each: 0.75 * 4 + 0.5 = 3.5 is cut to 3, so the lane has
  // 4 cells with the start. A lane that leaves the board ends in a negative cell, which callers
  // must test for.
  const int cells = static_cast<int>(g.interval * 4.0f + 0.5f);
  for (int i = 0; i < cells && lane.back() >= 0; ++i) {
    lane.push_back(b.Step(lane.back(), kWay[static_cast<int>(g.direction)]));
  }
  return lane;
}

// Relies on opposite directions lying two apart in Dir: 1 gives 3, and 3 gives 5 % 4 = 1.
// GuardDirection is numbered differently, so it goes through the kWay table first.
solve::Dir Opposite(solve::Dir d) { return static_cast<solve::Dir>((static_cast<int>(d) + 2) % 4); }

// The cells the hero slides over (not those he stops on) along a solution,
// with the direction he crosses each.
std::vector<std::pair<int, solve::Dir>> Crossings(const Board& b, const solve::Solution& s) {
  std::vector<std::pair<int, solve::Dir>> out;
  const solve::Rules rules(b);
  solve::State state = rules.Start();
  for (const solve::Step& step : s.steps) {
    const solve::Move m = rules.Swipe(state, step.dir);
    for (const solve::Run& run : m.hero) {
      int c = run.from;
      // Starting at 1 leaves out the start and the landing cell: a run of 4 cells gives the 3
      // between them.
      for (int i = 1; i < run.cells; ++i) out.emplace_back(c = b.Step(c, run.dir), run.dir);
    }
    state = m.next;
  }
  return out;
}

// A guard whose walk crosses the hero's way at a right angle.
bool GuardAcrossPath(Board& b, const solve::Solution& s, Rng& rng) {
  auto crossings = Crossings(b, s);
  Shuffle(crossings, rng);
  for (size_t i = 0; i < crossings.size() && i < 40; ++i) {
    const auto [cell, travel] = crossings[i];
    const bool vertical = travel == solve::Dir::Up || travel == solve::Dir::Down;
    solve::Guard g;
    // Values 0 and 1 walk up and down, 2 and 3 left and right, as in kWay, so a hero sliding
    // vertically meets a guard walking sideways.
    g.direction = static_cast<solve::GuardDirection>(vertical ? Pick(rng, 2, 3) : Pick(rng, 0, 1));
    g.interval = 0.25f * static_cast<float>(Pick(rng, 1, 3));
    static constexpr solve::Dir kWay[] = {solve::Dir::Up, solve::Dir::Down, solve::Dir::Left,
                                          solve::Dir::Right};
    const solve::Dir back = Opposite(kWay[static_cast<int>(g.direction)]);
    g.cell = cell;
    // Moves the start back by no more cells than the lane is long, so the crossing stays on it: an
    // interval of 0.5 allows 0 to 2 cells.
    for (int k = Pick(rng, 0, static_cast<int>(g.interval * 4.0f + 0.5f)); k > 0 && g.cell >= 0;
         --k) {
      g.cell = b.Step(g.cell, back);
    }
    if (g.cell < 0 || g.cell == b.hero) continue;
    bool ok = true;
    // The guard is not on the board yet, so his own start cell can still count as free.
    for (int c : Lane(b, g)) ok = ok && c >= 0 && c != b.hero && Free(b, c);
    if (!ok) continue;
    b.guards.push_back(g);
    return true;
  }
  return false;
}

bool PlacePieces(const Recipe& r, Board& b, Rng& rng) {
  const bool inner = !r.openEdges;
  // The highest level an enemy or boss gets. A false return leaves the board half filled, and
  // RandomBoard drops it.
  const int strongest = r.heroLevel + r.swords;
  for (int i = 0; i < r.enemies; ++i) {
    Piece e;
    e.kind = Kind::Enemy;
    // With swords and no boss, the first enemy takes the top level: hero level 1 and one sword
    // make it 2, while the others draw 1 or 2.
    e.level = i == 0 && r.swords > 0 && r.boss == 0 ? strongest : Pick(rng, r.heroLevel, strongest);
    if (AddPiece(b, rng, e, inner) < 0) return false;
  }
  if (r.boss > 0) {
    Piece e;
    e.kind = r.boss == 1 ? Kind::Boss1 : Kind::Boss2;
    e.level = strongest;
    if (AddPiece(b, rng, e, inner) < 0) return false;
  }
  for (int i = 0; i < r.swords; ++i) {
    if (AddPiece(b, rng, Piece{Kind::Sword}, inner) < 0) return false;
  }
  for (int i = 0; i < r.traps; ++i) {
    if (AddPiece(b, rng, Piece{Kind::Trap}, inner) < 0) return false;
  }
  for (int i = 0; i < r.doors; ++i) {
    const int door = AddPiece(b, rng, Piece{Kind::Door}, inner);
    if (door < 0) return false;
    // The second door gets no lever of its own but becomes the second target of the first door's
    // lever, the only lever placed so far.
    if (r.twoDoorLever && i == 1) {
      for (Piece& p : b.pieces) {
        if (p.kind == Kind::Lever && p.target2 < 0) p.target2 = door;
      }
      continue;
    }
    Piece lever{Kind::Lever};
    lever.target = door;
    if (AddPiece(b, rng, lever, inner) < 0) return false;
  }
  for (int i = 0; i < r.rocks; ++i) {
    Piece rock{Kind::Rock};
    rock.numLever = r.rockLevers;
    // Placed before its levers, because each of them needs its index as target.
    const int at = AddPiece(b, rng, rock, inner);
    if (at < 0) return false;
    for (int k = 0; k < r.rockLevers; ++k) {
      Piece lever{Kind::Lever};
      lever.target = at;
      if (AddPiece(b, rng, lever, inner) < 0) return false;
    }
  }
  if (r.portal) {
    if (AddPiece(b, rng, Piece{Kind::Portal}, inner) < 0) return false;
    b.exit = FreeCell(b, rng, inner);
    if (b.exit < 0) return false;
  }
  if (r.princess && AddPiece(b, rng, Piece{Kind::Princess}, inner) < 0) return false;
  for (int i = 0; i < r.barrels; ++i) {
    const int c = FreeCell(b, rng, true);
    if (c < 0) return false;
    b.barrels.push_back(c);
  }
  for (int i = 0; i < r.holes; ++i) {
    // A hole is a cell without floor, which Free refuses from then on.
    const int c = FreeCell(b, rng, true);
    if (c < 0) return false;
    b.floor[static_cast<size_t>(c)] = 0;
  }
  return true;
}

std::optional<Board> RandomBoard(const Recipe& r, Rng& rng) {
  // Each side is the recipe's or one less, but at least 5 columns and 6 rows: 7 columns give 6 or
  // 7. A recipe below these minimums would hand Pick an empty range.
  const int columns = Pick(rng, std::max(5, r.columns - 1), r.columns);
  const int rows = Pick(rng, std::max(6, r.rows - 1), r.rows);
  Board b = Board::Empty(columns, rows);
  b.heroLevel = r.heroLevel;
  for (int row = 0; row < rows; ++row) {
    for (int c = 0; c < columns; ++c) {
      const int cell = b.CellOf(row, c);
      b.floor[static_cast<size_t>(cell)] = 1;
      const bool edge = row == 0 || c == 0 || row == rows - 1 || c == columns - 1;
      if (edge && !r.openEdges) b.wall[static_cast<size_t>(cell)] = 1;
    }
  }
  b.hero = FreeCell(b, rng, !r.openEdges);
  if (!PlacePieces(r, b, rng)) return std::nullopt;
  const int inner = (columns - 2) * (rows - 2);
  // The product is cut to a whole number: 0.25 on a 6x7 board's 20 inner cells gives 5. Walls come
  // after the pieces, so they take only cells left over.
  const int walls = static_cast<int>(r.wallDensity * static_cast<float>(inner));
  for (int i = 0; i < walls; ++i) {
    const int c = FreeCell(b, rng, true);
    if (c >= 0) b.wall[static_cast<size_t>(c)] = 1;
  }
  return b;
}

// One small change: a wall added or taken away, or a piece, the hero or a
// barrel moved to another free cell.
Board Mutate(const Board& in, const Recipe& r, Rng& rng) {
  Board b = in;
  const bool inner = !r.openEdges;
  switch (Pick(rng, 0, 4)) {
    case 0: {
      const int c = FreeCell(b, rng, true);
      if (c >= 0) b.wall[static_cast<size_t>(c)] = 1;
      break;
    }
    case 1: {
      // Drawn from the inner cells whether walled or not, so the edge stays closed and the step
      // may change nothing.
      const int row = Pick(rng, 1, b.rows - 2), col = Pick(rng, 1, b.columns - 2);
      b.wall[static_cast<size_t>(b.CellOf(row, col))] = 0;
      break;
    }
    case 2: {
      if (b.pieces.empty()) break;
      Piece& p = b.pieces[static_cast<size_t>(Pick(rng, 0, static_cast<int>(b.pieces.size()) - 1))];
      const int to = FreeCell(b, rng, inner);
      if (to < 0) break;
      // The piece's index moves along in pieceAt while its place in b.pieces stays, so lever
      // targets remain valid.
      b.pieceAt[static_cast<size_t>(to)] = b.pieceAt[static_cast<size_t>(p.cell)];
      b.pieceAt[static_cast<size_t>(p.cell)] = -1;
      p.cell = to;
      break;
    }
    case 3: {
      const int to = FreeCell(b, rng, inner);
      if (to >= 0) b.hero = to;
      break;
    }
    default: {
      if (b.barrels.empty()) break;
      const int to = FreeCell(b, rng, true);
      if (to >= 0)
        b.barrels[static_cast<size_t>(Pick(rng, 0, static_cast<int>(b.barrels.size()) - 1))] = to;
      break;
    }
  }
  for (const solve::Guard& g : b.guards) {
    for (int c : Lane(b, g)) {
      // A change that blocks a guard's lane is dropped whole. His start cell is exempt, as Free
      // refuses it because he stands there.
      if (c < 0 || !Free(b, c)) {
        if (c != g.cell) return in;
      }
    }
  }
  return b;
}

// The board with one kind of piece made useless but left standing, so that it
// still stops the hero: a sword or the portal becomes a lever that opens
// nothing, a lever opens nothing, a barrel becomes a wall.
Board Without(const Board& in, const std::string& what) {
  Board b = in;
  if (what == "barrel") {
    for (int c : b.barrels) b.wall[static_cast<size_t>(c)] = 1;
    b.barrels.clear();
    return b;
  }
  for (Piece& p : b.pieces) {
    const bool useless = (what == "sword" && p.kind == Kind::Sword) ||
                         (what == "lever" && p.kind == Kind::Lever) ||
                         (what == "portal" && p.kind == Kind::Portal);
    if (!useless) continue;
    // Changed in place, so the indices in pieceAt and in other levers' targets still hold.
    p.kind = Kind::Lever;
    p.target = p.target2 = -1;
  }
  if (what == "portal") b.exit = -1;
  return b;
}

bool Winnable(const Board& b) { return solve::Solve(b, Options()).found; }

// Lets Generate count like reasons under one key: solutions of 5 and of 12 swipes would otherwise
// be two entries.
std::string WithoutNumbers(const std::string& why) {
  std::string out;
  for (char c : why) {
    if (c < '0' || c > '9') out += c;
  }
  return out;
}

// Swipes outside the wanted range: for 5 to 6, a solution of 3 gives 2, one of 9 gives 3 and one
// of 5 gives 0.
int Distance(const Recipe& r, int swipes) {
  if (swipes < r.minSwipes) return r.minSwipes - swipes;
  if (swipes > r.maxSwipes) return swipes - r.maxSwipes;
  return 0;
}

}  // namespace

// Returns why the board is unfit, or an empty string when it fits. Cheap tests come first, since
// each need costs another solver run and the survey walks the states. surveyOut may be null and is
// written only when the survey is reached.
std::string Reject(const Recipe& r, const Board& b, const solve::Solution& s,
                   solve::Survey* surveyOut) {
  if (!s.found) return "cannot be won";
  const int swipes = static_cast<int>(s.steps.size());
  if (Distance(r, swipes) != 0) return "shortest solution of " + std::to_string(swipes) + " swipes";
  if (swipes < 2) return "won by the first swipe";
  // Each swipe counts as 60 frames on top of the solution's own: 10 swipes leave 3000 of the 3600.
  if (s.frames + 60 * swipes > 60 * 60) return "too long to play";
  const solve::Uses u = solve::UsesOf(b, s);
  // A thrown lever's turned collider is a fine point of the game's layout;
  // solutions keep clear of it.
  if (u.leverAgain) return "the solution stops on a thrown lever";
  for (const std::string& need : r.needs) {
    const bool used = need == "sword"        ? u.sword
                      : need == "lever"      ? u.lever
                      : need == "barrel"     ? u.barrel
                      : need == "fill"       ? u.barrelFell
                      : need == "barrelkill" ? u.barrelKill
                      : need == "portal"     ? u.portal
                      : need == "guard"      ? u.wait
                                             : true;
    if (!used) return "the solution does not use " + need;
    // Using a piece is not enough: the board must also have no win without it. Both barrel needs
    // take away the barrels; a guard has no such test, as Without does not handle him.
    const std::string piece = need == "fill" || need == "barrelkill" ? std::string("barrel") : need;
    if (piece != "guard" && Winnable(Without(b, piece))) return "winnable without " + piece;
  }
  const solve::Survey survey = solve::SurveyStates(b, kSearchStates);
  if (surveyOut) *surveyOut = survey;
  // Tested before the dead ends, because a survey cut short cannot show that there are none.
  if (survey.limited) return "too many states to survey";
  if (survey.Hidden() > 0) return std::to_string(survey.Hidden()) + " hidden dead ends";
  return "";
}

namespace {

// Guards come last: they are laid across the way of a solution found without
// them, so that the player has to time a slide.
std::optional<Found> WithGuards(const Recipe& r, const Board& b, const solve::Solution& s, Rng& rng,
                                std::map<std::string, int>* reasons) {
  for (int tries = 0; tries < 12; ++tries) {
    // Each try starts again from the board without guards; the generator has moved on, so the
    // draws differ.
    Board g = b;
    solve::Solution gs = s;
    bool placed = true;
    for (int i = 0; i < r.guards && placed; ++i) {
      placed = GuardAcrossPath(g, gs, rng);
      // Solved again after each guard, because the next one must cross the way that is now the
      // shortest.
      if (placed) gs = solve::Solve(g, Options());
      placed = placed && gs.found;
    }
    if (!placed) continue;
    Found f{g, gs, {}, 0};
    // Judged by the full recipe, since guards can change the solution's length and the "guard"
    // need applies only now.
    const std::string why = Reject(r, g, gs, &f.survey);
    if (why.empty()) return f;
    if (reasons) ++(*reasons)["with guards: " + WithoutNumbers(why)];
  }
  return std::nullopt;
}

}  // namespace

std::optional<Found> Generate(const Recipe& r, uint64_t seed, int attempts,
                              std::map<std::string, int>* reasons) {
  Rng rng(seed);
  // The walk works without guards, so their need is taken out too; left in, Reject would turn down
  // boards before guards exist.
  Recipe bare = r;
  bare.guards = 0;
  bare.needs.erase(std::remove(bare.needs.begin(), bare.needs.end(), "guard"), bare.needs.end());
  for (int attempt = 0; attempt < attempts; ++attempt) {
    auto start = RandomBoard(bare, rng);
    // A board that could not hold its pieces still costs one attempt.
    if (!start) continue;
    Board b = *start;
    solve::Solution s = solve::Solve(b, Options());
    for (int step = 0; step < 300; ++step) {
      if (s.found && Distance(bare, static_cast<int>(s.steps.size())) == 0) {
        Found f{b, s, {}, attempt + 1};
        const std::string why = Reject(bare, b, s, &f.survey);
        if (why.empty() && r.guards == 0) return f;
        if (why.empty()) {
          if (auto g = WithGuards(r, b, s, rng, reasons)) {
            g->tries = attempt + 1;
            return g;
          }
          // The board fits but no guards could be laid on it, so the next attempt starts from a
          // fresh board.
          break;
        }
        // Counts judgements, not boards: one that the walk stays on is counted again at each step.
        if (reasons) ++(*reasons)[WithoutNumbers(why)];
      }
      const Board next = Mutate(b, bare, rng);
      const solve::Solution ns = solve::Solve(next, Options());
      // An unwinnable board walks on at random until it can be won.
      if (!s.found) {
        b = next;
        s = ns;
        continue;
      }
      // Once winnable, the walk never steps back to an unwinnable board.
      if (!ns.found) continue;
      const int before = Distance(bare, static_cast<int>(s.steps.size()));
      const int after = Distance(bare, static_cast<int>(ns.steps.size()));
      // Equal distance is accepted so that the walk can move sideways, also among boards of
      // fitting length that Reject turned down. For 5 to 6 swipes, a board of 3 may go to 4 or 8
      // but not to 9.
      if (after <= before) {
        b = next;
        s = ns;
      }
    }
  }
  return std::nullopt;
}

}  // namespace levelgen
