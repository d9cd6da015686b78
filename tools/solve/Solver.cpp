#include "tools/solve/Solver.h"

#include <chrono>
#include <deque>
#include <sstream>
#include <unordered_map>

#include "tools/solve/StateTable.h"
#include "tools/solve/Timeline.h"

namespace solve {
namespace {

constexpr Dir kDirs[] = {Dir::Up, Dir::Right, Dir::Down, Dir::Left};
// After the winning arrival the hero stands through the end sequence, where a
// guard can still reach him.
constexpr int kAfterWinFrames = 300;
// The clock is read once in this many states: reading it costs more than a state.
constexpr size_t kClockEvery = 1024;

// Time since a search began, against its limit.
class Stopwatch {
 public:
  explicit Stopwatch(double limit) : limit_(limit) {}
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  bool Over(double seconds) const { return limit_ > 0 && seconds >= limit_; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  double limit_;
};

// A state's hash with the guards' phase, its bits spread so that the low ones
// (the table's slot) depend on all of them.
uint64_t KeyHash(uint64_t stateHash, int phase) {
  uint64_t h = stateHash ^ (static_cast<uint64_t>(phase) * 0x2545F4914F6CDD1Dull);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h;
}

struct Node {
  State s;
  int frame = 0;  // last frame used so far
  int parent = -1;
  int phase = 0;  // the guards' phase the node is filed under
  Step step;
};

class Search {
 public:
  Search(const Board& board, const SolveOptions& options)
      : rules_(board),
        clock_(board, options.startFrame + options.maxFrames + 2000, options.guards,
               options.startFrame),
        options_(options),
        lastFrame_(options.startFrame + options.maxFrames),
        // A hero standing where no guard comes can start his next swipe after
        // any wait: from there only the phase within one wait step tells two
        // arrivals apart, when the waits tried cover the whole cycle.
        foldsAtRest_(clock_.Any() && clock_.Period() % options.waitStep == 0) {}

  Solution Run() {
    Solution out;
    // The guards' rounds last a frame more or less now and then: a late
    // start is worked out on their own clock, frame by frame.
    const State start = options_.start.value_or(rules_.Start());
    Add(start, StateHash{}(start), AtRest(start), options_.startFrame, -1, {});
    if (rules_.Won(nodes_[0].s)) return Finish(out, 0);
    double reported = 0;
    for (size_t head = 0; head < nodes_.size(); ++head) {
      ++out.explored;
      if (nodes_.size() > options_.maxStates) {
        out.limited = true;
        break;
      }
      if (head % kClockEvery == kClockEvery - 1) {
        const double now = watch_.Seconds();
        if (watch_.Over(now)) {
          out.limited = out.timedOut = true;
          break;
        }
        if (options_.progress && now - reported >= options_.progressSeconds) {
          options_.progress(out.explored, now);
          reported = now;
        }
      }
      const int won = Expand(static_cast<int>(head));
      if (won >= 0) return Finish(out, won);
    }
    Closest(out);
    out.seconds = watch_.Seconds();
    return out;
  }

  // Nodes are numbered in the order the breadth-first search met them, so
  // the first with the fewest pieces left is also the fewest swipes away.
  void Closest(Solution& out) const {
    int best = 0, left = rules_.Remaining(nodes_[0].s);
    for (size_t i = 1; i < nodes_.size() && left > 0; ++i) {
      const int n = rules_.Remaining(nodes_[i].s);
      if (n < left) {
        best = static_cast<int>(i);
        left = n;
      }
    }
    out.closestState = nodes_[static_cast<size_t>(best)].s;
    out.closest = PathTo(best);
  }

  std::vector<Step> PathTo(int node) const {
    std::vector<Step> steps;
    for (int i = node; nodes_[static_cast<size_t>(i)].parent >= 0;
         i = nodes_[static_cast<size_t>(i)].parent) {
      steps.push_back(nodes_[static_cast<size_t>(i)].step);
    }
    return {steps.rbegin(), steps.rend()};
  }

 private:
  // The phase a node reached at `frame` is filed under; `atRest` when the
  // hero stands where no guard comes.
  int Phase(bool atRest, int frame) const {
    if (!clock_.Any()) return 0;
    if (frame < clock_.Settled()) return frame;
    const int phase = clock_.Settled() + (frame - clock_.Settled()) % clock_.Period();
    if (foldsAtRest_ && atRest)
      return clock_.Settled() + (phase - clock_.Settled()) % options_.waitStep;
    return phase;
  }

  bool AtRest(const State& s) const { return !clock_.Near(CellPoint(rules_.GetBoard(), s.hero)); }

  // Files a node for `s` (whose StateHash is `hash`) unless one is filed
  // under its phase already.
  bool Add(const State& s, uint64_t hash, bool atRest, int frame, int parent, const Step& step) {
    const int phase = Phase(atRest, frame);
    const int at = static_cast<int>(nodes_.size());
    const int filed = seen_.Insert(KeyHash(hash, phase), at, [&](int i) {
      const Node& o = nodes_[static_cast<size_t>(i)];
      return o.phase == phase && o.s == s;
    });
    if (filed >= 0) return false;
    nodes_.push_back({s, frame, parent, phase, step});
    return true;
  }

  // Returns the index of a winning node, or -1.
  int Expand(int index) {
    const Node node = nodes_[static_cast<size_t>(index)];
    const Board& board = rules_.GetBoard();
    const int waitStep =
        index == 0 && options_.firstWaitStep > 0 ? options_.firstWaitStep : options_.waitStep;
    const bool guards = clock_.Any();
    const int waits = guards ? std::max(1, clock_.Period() / waitStep) : 1;
    const Point standing = CellPoint(board, node.s.hero);
    for (Dir d : kDirs) {
      const Move m = rules_.Swipe(node.s, d);
      if (m.outcome == Outcome::Invalid || m.outcome == Outcome::Lost) continue;
      if (m.next == node.s) continue;
      const Path& path = PathOf(m);
      const int travelled = path.travelled;
      const int settle = BarrelSettleFrames(m);
      const Point stop = CellPoint(board, m.next.hero);
      const bool won = m.outcome == Outcome::Won;
      int stoodSafely = node.frame;  // the hero may stand still up to this frame
      const int pause = index == 0 ? 0 : options_.pause;
      bool hashed = false;  // the next state's hash and rest, once needed
      uint64_t hash = 0;
      bool atRest = false;
      for (int w = 0; w < waits; ++w) {
        Step step{pause + w * waitStep, d, 0, settle};
        const int first = node.frame + step.wait + 1;
        const int arrival = first + travelled;
        step.travel = arrival - (first + kSwipeFrames - 1);
        const int last = arrival + step.settle;
        // Longer waits end later still.
        if (last > lastFrame_) break;
        if (guards) {
          if (!clock_.StandsSafely(node.s.hero, standing, stoodSafely + 1, first - 1)) break;
          stoodSafely = std::max(stoodSafely, first - 1);
          if (!clock_.StandsSafely(m.next.hero, stop, arrival + 1,
                                   won ? arrival + kAfterWinFrames : last)) {
            continue;
          }
          bool touched = false;
          for (size_t i = 0; !touched && i < path.near.size(); ++i) {
            touched = TouchesAt(*path.near[i].second, first + path.near[i].first);
          }
          if (touched) continue;
        }
        if (won) {
          nodes_.push_back({m.next, arrival, index, 0, step});
          return static_cast<int>(nodes_.size()) - 1;
        }
        if (!hashed) {
          hash = StateHash{}(m.next);
          atRest = AtRest(m.next);
          hashed = true;
        }
        Add(m.next, hash, atRest, last, index, step);
      }
    }
    return -1;
  }

  // Where the hero is in each frame of a swipe, counted from its first frame:
  // the same after every wait, and for every state that makes the same runs.
  // Only the frames where he comes near a guard's round are kept, with the
  // frames in which he would touch it there.
  struct Path {
    int travelled = 0;
    std::vector<std::pair<int, const std::vector<uint64_t>*>> near;
  };

  const Path& PathOf(const Move& m) {
    std::string key;
    for (const solve::Run& r : m.hero) {
      key += static_cast<char>(r.from & 0xFF);
      key += static_cast<char>(r.from >> 8);
      key += static_cast<char>(r.cells);
      key += static_cast<char>(r.dir);
    }
    auto [it, fresh] = paths_.try_emplace(std::move(key));
    Path& path = it->second;
    if (fresh) {
      path.travelled = HeroFrames(rules_.GetBoard(), m, 0, [&](int f, Point p) {
        if (clock_.Near(p)) path.near.push_back({f, &clock_.TouchFrames(p)});
      });
    }
    return path;
  }

  Solution Finish(Solution& out, int won) {
    out.found = true;
    out.seconds = watch_.Seconds();
    out.frames = nodes_[static_cast<size_t>(won)].frame;
    out.steps = PathTo(won);
    return out;
  }

  Rules rules_;
  GuardClock clock_;
  SolveOptions options_;
  Stopwatch watch_{options_.maxSeconds};
  int lastFrame_;
  bool foldsAtRest_;
  std::vector<Node> nodes_;
  StateTable seen_;
  std::unordered_map<std::string, Path> paths_;
};

bool Trapped(const Rules& rules, const State& s) {
  for (Dir d : kDirs) {
    const Move m = rules.Swipe(s, d);
    if (m.outcome != Outcome::Invalid && m.outcome != Outcome::Lost && !(m.next == s)) {
      return false;
    }
  }
  return true;
}

bool Outmatched(const Board& board, const State& s) {
  int reach = s.level;
  for (size_t i = 0; i < board.pieces.size(); ++i) {
    if (board.pieces[i].kind == Kind::Sword && !(s.removed >> i & 1)) ++reach;
  }
  for (size_t i = 0; i < board.pieces.size(); ++i) {
    const Piece& p = board.pieces[i];
    if (IsEnemy(p.kind) && !(s.removed >> i & 1) && p.level > reach) return true;
  }
  return false;
}

bool BarrelMoved(const State& s, const State& start) {
  return s.barrel != start.barrel || s.fallen != start.fallen;
}

}  // namespace

Solution Solve(const Board& board, const SolveOptions& options) {
  return Search(board, options).Run();
}

Uses UsesOf(const Board& board, const Solution& solution) {
  Uses u;
  const Rules rules(board);
  State s = rules.Start();
  for (const Step& step : solution.steps) {
    const Move m = rules.Swipe(s, step.dir);
    const State& n = m.next;
    u.sword = u.sword || n.level > s.level;
    u.lever = u.lever || n.thrown != s.thrown;
    u.barrel = u.barrel || n.barrel != s.barrel;
    u.barrelFell = u.barrelFell || n.fallen != s.fallen;
    u.barrelKill = u.barrelKill || (m.barrelCells > 0 && rules.Remaining(n) < rules.Remaining(s) &&
                                    n.rescued == s.rescued);
    u.portal = u.portal || m.hero.size() > 1 || m.barrelPortal;
    u.rescue = u.rescue || n.rescued != s.rescued;
    u.wait = u.wait || step.wait > 0;
    auto thrownLever = [&](int cell) {
      const int p = cell >= 0 ? board.pieceAt[static_cast<size_t>(cell)] : -1;
      return p >= 0 && board.pieces[static_cast<size_t>(p)].kind == Kind::Lever &&
             (s.thrown >> p & 1);
    };
    u.leverAgain = u.leverAgain || thrownLever(n.hero);
    for (int i = 0; i < kMaxBarrels; ++i) {
      const bool moved = n.barrel[static_cast<size_t>(i)] != s.barrel[static_cast<size_t>(i)];
      u.leverAgain = u.leverAgain || (moved && thrownLever(n.barrel[static_cast<size_t>(i)]));
    }
    s = n;
  }
  return u;
}

Survey SurveyStates(const Board& board, size_t maxStates, double maxSeconds) {
  Survey out;
  const Stopwatch watch(maxSeconds);
  const Rules rules(board);
  std::vector<State> states;
  std::unordered_map<State, int, StateHash> index;
  std::vector<std::vector<int>> back;          // predecessors
  std::vector<std::pair<int, Dir>> reachedBy;  // the first predecessor and its swipe
  std::vector<uint8_t> winning;
  auto add = [&](const State& s, int from, Dir d) {
    auto [it, fresh] = index.emplace(s, static_cast<int>(states.size()));
    if (fresh) {
      states.push_back(s);
      back.emplace_back();
      reachedBy.emplace_back(from, d);
      winning.push_back(0);
    }
    return it->second;
  };
  add(rules.Start(), -1, Dir::Up);
  std::deque<int> wins;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states.size() > maxStates ||
        (i % kClockEvery == kClockEvery - 1 && watch.Over(watch.Seconds()))) {
      out.limited = true;
      break;
    }
    const State s = states[i];
    if (rules.Won(s)) {
      winning[i] = 1;
      wins.push_back(static_cast<int>(i));
      continue;
    }
    for (Dir d : kDirs) {
      const Move m = rules.Swipe(s, d);
      if (m.outcome == Outcome::Invalid || m.outcome == Outcome::Lost || m.next == s) continue;
      const int j = add(m.next, static_cast<int>(i), d);
      back[static_cast<size_t>(j)].push_back(static_cast<int>(i));
    }
  }
  out.reachable = states.size();
  if (out.limited) return out;
  while (!wins.empty()) {
    const int j = wins.front();
    wins.pop_front();
    for (int i : back[static_cast<size_t>(j)]) {
      if (!winning[static_cast<size_t>(i)]) {
        winning[static_cast<size_t>(i)] = 1;
        wins.push_back(i);
      }
    }
  }
  const State start = rules.Start();
  for (size_t i = 0; i < states.size(); ++i) {
    if (winning[i]) continue;
    ++out.dead;
    if (Trapped(rules, states[i])) {
      ++out.deadTrapped;
    } else if (Outmatched(board, states[i])) {
      ++out.deadOutmatched;
    } else if (BarrelMoved(states[i], start)) {
      ++out.deadBarrel;
    } else if (out.firstHidden.empty()) {
      // States are numbered in the order the breadth-first walk met them.
      for (int at = static_cast<int>(i); reachedBy[static_cast<size_t>(at)].first >= 0;
           at = reachedBy[static_cast<size_t>(at)].first) {
        out.firstHidden.insert(out.firstHidden.begin(), reachedBy[static_cast<size_t>(at)].second);
      }
    }
  }
  return out;
}

std::string ReplayScript(const Solution& solution, int level, const std::string& panel) {
  std::ostringstream out;
  out << "# level " << level << ": " << solution.steps.size() << " swipes\n";
  for (const Step& s : solution.steps) {
    if (s.wait > 0) out << "frames " << s.wait << "\n";
    out << "swipe " << DirWord(s.dir) << "\n";
    if (s.travel + s.settle > 0) out << "frames " << s.travel + s.settle << "\n";
  }
  if (!panel.empty()) {
    out << "wait 3\n";
    out << "tap " << panel << "\n";
  }
  out << "until-scene " << level + 1 << " 20\n";
  return out.str();
}

}  // namespace solve
