/*
 * Works out what one swipe does to a State, leaving the state it was given untouched. Swipe slides
 * the hero cell by cell, asks Look what stands on each, and lets the game's piece rules decide
 * whether he passes, stops or falls. Arrive then applies the effect, which may throw a lever or
 * roll a barrel through Push. A portal starts another run from the exit in the same direction.
 * Changes to pieces are bits in the State, so the Board stays as built.
 */
#include "tools/solve/Model.h"

namespace solve {
namespace {

using game::Arrival;
using game::Contact;
using game::kProbes;  // the planners' path markers
using game::RuleOf;
using game::Stop;

constexpr int kMaxPortals = 8;  // more jumps in one swipe is a portal loop
// Swipe stores one run per pass, up to 9 with the first, and Runs::push_back silently drops what
// does not fit.
static_assert(kMaxPortals + 1 <= Runs::kMax);

// The shift is done in 64 bits, as piece indexes reach 63.
uint64_t Bit(int i) { return uint64_t{1} << i; }

}  // namespace

size_t StateHash::operator()(const State& s) const {
  uint64_t h = s.removed * 0x9E3779B97F4A7C15ull;
  auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  mix(s.thrown);
  mix(s.rescued);
  mix(static_cast<uint64_t>(s.hero) | static_cast<uint64_t>(s.level) << 16 |
      static_cast<uint64_t>(s.fallen) << 32);
  // Through uint16_t a destroyed barrel's -1 is mixed in as 0xFFFF, not as 64 set bits.
  for (int16_t b : s.barrel) mix(static_cast<uint16_t>(b));
  return static_cast<size_t>(h);
}

Rules::Rules(const Board& board) : board_(board) {
  for (size_t i = 0; i < board_.pieces.size(); ++i) {
    // The level manager counts the enemies and the princesses.
    const Arrival a = RuleOf(board_.pieces[i].kind).arrival;
    if (a == Arrival::Fight) enemies_.push_back(static_cast<int>(i));
    if (a == Arrival::SavePrincess) princesses_.push_back(static_cast<int>(i));
  }
}

State Rules::Start() const {
  State s;
  s.hero = static_cast<int16_t>(board_.hero);
  s.level = static_cast<int16_t>(board_.heroLevel);
  for (size_t i = 0; i < board_.barrels.size() && i < kMaxBarrels; ++i) {
    s.barrel[i] = static_cast<int16_t>(board_.barrels[i]);
  }
  for (size_t i = 0; i < board_.pieces.size(); ++i) {
    const Piece& p = board_.pieces[i];
    // A target that needs no throws goes at once, with its destroyToo piece; Throw would remove it
    // only after a lever aimed at it was thrown.
    if (IsLeverTarget(p.kind) && p.numLever <= 0) RemoveObstacle(s, static_cast<int>(i));
  }
  return s;
}

int Rules::Remaining(const State& s) const {
  // The header's count shifts the total: with -1 and two enemies, one kill leaves 0, which Won
  // accepts.
  int n = board_.count;
  for (int e : enemies_) n += (s.removed & Bit(e)) ? 0 : 1;
  for (int p : princesses_) n += (s.rescued & Bit(p)) ? 0 : 1;
  return n;
}

bool Rules::Won(const State& s) const { return Remaining(s) < 1; }

// The order matters: a standing barrel hides the piece under it, and a piece hides its terrain
// until removed. Push passes its own barrel as ignoreBarrel so that it does not meet itself. The
// cell must not be negative, since destroyed barrels are kept at -1.
Rules::Seen Rules::Look(const State& s, int cell, int ignoreBarrel) const {
  for (int i = 0; i < kMaxBarrels; ++i) {
    if (i != ignoreBarrel && s.barrel[i] == cell && !(s.fallen & (1u << i))) {
      return {&RuleOf(Kind::Barrel), i};
    }
  }
  const int p = board_.pieceAt[cell];
  if (p >= 0 && !(s.removed & Bit(p))) return {&RuleOf(board_.pieces[p].kind), p};
  if (board_.wall[cell]) return {&RuleOf(Kind::Wall), -1};
  if (board_.floor[cell]) return {&RuleOf(Kind::Floor), -1};
  // A fallen barrel fills its pit: floor.
  for (int i = 0; i < kMaxBarrels; ++i) {
    if (s.barrel[i] == cell && (s.fallen & (1u << i))) return {&RuleOf(Kind::Floor), -1};
  }
  return {&RuleOf(Kind::Hole), -1};
}

void Rules::RemoveObstacle(State& s, int obstacle) const {
  s.removed |= Bit(obstacle);
  // Only one step is followed: the other piece's own destroyToo is not looked at.
  const int other = board_.pieces[obstacle].destroyToo;
  if (other >= 0) s.removed |= Bit(other);
}

void Rules::Throw(State& s, int lever) const {
  // A lever works once; throwing it again changes nothing.
  if (s.thrown & Bit(lever)) return;
  s.thrown |= Bit(lever);
  const Piece& p = board_.pieces[lever];
  if (p.target < 0) return;
  const Piece& t = board_.pieces[p.target];
  if (t.kind == Kind::Door) {
    s.removed |= Bit(p.target);
    if (p.target2 >= 0) s.removed |= Bit(p.target2);
    return;
  }
  if (!IsLeverTarget(t.kind) || (s.removed & Bit(p.target))) return;
  // This lever's bit is already set, so it counts too. With numLever 2 the first throw gives 1 and
  // the target stands; a second lever gives 2 and it goes.
  int throws = 0;
  for (size_t i = 0; i < board_.pieces.size(); ++i) {
    if ((s.thrown & Bit(static_cast<int>(i))) && board_.pieces[i].target == p.target) ++throws;
  }
  if (throws >= t.numLever) RemoveObstacle(s, p.target);
}

void Rules::Push(State& s, int barrel, Dir d, Move& m) const {
  int at = s.barrel[barrel];
  for (int jumps = 0; jumps <= kMaxPortals; ++jumps) {
    bool portal = false;
    for (int n = 1; n <= kProbes; ++n) {
      const int c = board_.Step(at, d);
      // A barrel stops at the board's edge, whereas Swipe treats the edge as a hole for the hero.
      if (c < 0) return;
      const Seen v = Look(s, c, barrel);
      const game::PieceRule& rule = *v.rule;
      // A barrel that rolls up to the princess and stops in front of her saves
      // her; one that stood there already touches her no more than before.
      if (rule.contact == Contact::SavePrincess && n > 1) s.rescued |= Bit(v.index);
      if (rule.barrel == Stop::Before) return;
      at = c;
      ++m.barrelCells;
      s.barrel[barrel] = static_cast<int16_t>(c);
      if (rule.barrel == Stop::Pass) continue;
      // The barrel keeps its cell when it falls, because Look needs it there to report the filled
      // pit as floor.
      if (rule.barrel == Stop::Fall) {
        s.fallen |= static_cast<uint8_t>(1u << barrel);
        return;
      }
      if (rule.contact == Contact::Kill) s.removed |= Bit(v.index);
      if (rule.contact == Contact::ThrowLever) Throw(s, v.index);
      if (rule.contact == Contact::Sink) {
        s.removed |= Bit(v.index);
        s.barrel[barrel] = -1;
      }
      if (rule.contact != Contact::EnterPortal || board_.exit < 0) return;
      portal = true;
      break;
    }
    // A roll that has used up its probes also ends here, with the barrel on the last cell reached.
    if (!portal) return;
    m.barrelPortal = true;
    // The probe count restarts at 1, so a princess right next to the exit is not saved by a barrel
    // coming out of it.
    at = board_.exit;
    s.barrel[barrel] = static_cast<int16_t>(at);
  }
  m.outcome = Outcome::Invalid;
}

bool Rules::Arrive(State& s, Arrival arrival, int piece, Dir d, Move& m) const {
  switch (arrival) {
    case Arrival::Fight:
      // An equal level is enough: 3 beats 3, while 2 against 3 loses. Winning a fight does not
      // raise the hero's level.
      if (s.level >= board_.pieces[piece].level) {
        s.removed |= Bit(piece);
      } else {
        m.outcome = Outcome::Lost;
      }
      break;
    case Arrival::TakeSword:
      s.removed |= Bit(piece);
      ++s.level;
      break;
    case Arrival::ThrowLever:
      Throw(s, piece);
      break;
    case Arrival::PushBarrel:
      Push(s, piece, d, m);
      return m.outcome != Outcome::Invalid;
    case Arrival::SavePrincess:
      s.rescued |= Bit(piece);
      break;
    case Arrival::EnterPortal:
    case Arrival::None:
      break;
  }
  return true;
}

Move Rules::Swipe(const State& start, Dir d) const {
  Move m;
  m.next = start;
  State& s = m.next;
  int from = s.hero;
  for (int jumps = 0; jumps <= kMaxPortals; ++jumps) {
    Run run{from, 0, d};
    int at = from;
    bool portal = false;
    m.outcome = Outcome::Invalid;  // seventeen cells of floor: no plan
    for (int n = 1; n <= kProbes; ++n) {
      const int c = board_.Step(at, d);
      const Seen v = c < 0 ? Seen{&RuleOf(Kind::Hole), -1} : Look(s, c, -1);
      const game::PieceRule& rule = *v.rule;
      if (rule.hero == Stop::Pass) {
        at = c;
        ++run.cells;
        continue;
      }
      // Set before Arrive, which may turn it into Lost and, after a push, reads it to tell whether
      // the barrel looped.
      m.outcome = rule.heroLoses ? Outcome::Lost : Outcome::Moved;
      if (rule.hero == Stop::Here) at = c;
      // A fall counts as a step but leaves the hero's cell behind: three floor cells and a pit
      // give 4 cells, with the hero filed on the third.
      if (rule.hero == Stop::Here || rule.hero == Stop::Fall) ++run.cells;
      if (!Arrive(s, rule.arrival, v.index, d, m)) return m;
      portal = rule.arrival == Arrival::EnterPortal && board_.exit >= 0;
      break;
    }
    // Stored before the return below, so a losing slide still has its run.
    m.hero.push_back(run);
    s.hero = static_cast<int16_t>(at);
    if (m.outcome == Outcome::Invalid || m.outcome == Outcome::Lost) return m;
    if (!portal) {
      // With the hero's cell put back, a slide that merely moved him compares equal to the start.
      State plain = s;
      plain.hero = start.hero;
      m.changed = !(plain == start);
      if (Won(s)) m.outcome = Outcome::Won;
      return m;
    }
    from = board_.exit;
    s.hero = static_cast<int16_t>(from);
  }
  m.outcome = Outcome::Invalid;
  return m;
}

}  // namespace solve
