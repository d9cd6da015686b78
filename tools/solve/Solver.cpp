#include "tools/solve/Solver.h"

#include <deque>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "tools/solve/Timeline.h"

namespace solve {
namespace {

constexpr Dir kDirs[] = {Dir::Up, Dir::Right, Dir::Down, Dir::Left};
// After the winning arrival the hero stands through the end sequence, where a
// guard can still reach him.
constexpr int kAfterWinFrames = 300;

struct Key {
  State s;
  int phase = 0;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    return StateHash{}(k.s) ^ (static_cast<size_t>(k.phase) * 0x2545F4914F6CDD1Dull);
  }
};

struct Node {
  State s;
  int frame = 0;  // last frame used so far
  int parent = -1;
  Step step;
};

class Search {
 public:
  Search(const Board& board, const SolveOptions& options)
      : rules_(board),
        clock_(board, options.startFrame + options.maxFrames + 2000, options.guards,
               options.startFrame),
        options_(options),
        lastFrame_(options.startFrame + options.maxFrames) {}

  Solution Run() {
    Solution out;
    // The guards' rounds last a frame more or less now and then: a late
    // start is worked out on their own clock, frame by frame.
    Add({options_.start.value_or(rules_.Start()), options_.startFrame, -1, {}});
    if (rules_.Won(nodes_[0].s)) return Finish(out, 0);
    for (size_t head = 0; head < nodes_.size(); ++head) {
      ++out.explored;
      if (nodes_.size() > options_.maxStates) {
        out.limited = true;
        break;
      }
      const int won = Expand(static_cast<int>(head));
      if (won >= 0) return Finish(out, won);
    }
    return out;
  }

 private:
  int Phase(int frame) const {
    if (!clock_.Any()) return 0;
    if (frame < clock_.Settled()) return frame;
    return clock_.Settled() + (frame - clock_.Settled()) % clock_.Period();
  }

  bool Add(const Node& n) {
    if (!seen_.insert({n.s, Phase(n.frame)}).second) return false;
    nodes_.push_back(n);
    return true;
  }

  bool Safe(int from, int to, Point p) const {
    for (int f = from; f <= to; ++f) {
      if (clock_.Touches(f, p)) return false;
    }
    return true;
  }

  // Returns the index of a winning node, or -1.
  int Expand(int index) {
    const Node node = nodes_[static_cast<size_t>(index)];
    const Board& board = rules_.GetBoard();
    const int waitStep =
        index == 0 && options_.firstWaitStep > 0 ? options_.firstWaitStep : options_.waitStep;
    const int waits = clock_.Any() ? std::max(1, clock_.Period() / waitStep) : 1;
    for (Dir d : kDirs) {
      const Move m = rules_.Swipe(node.s, d);
      if (m.outcome == Outcome::Invalid || m.outcome == Outcome::Lost) continue;
      if (m.next == node.s) continue;
      // Where the hero is in each frame of the swipe, counted from its first
      // frame: the same after every wait.
      path_.clear();
      const int travelled = HeroFrames(board, m, 0, [&](int f, Point p) {
        path_.push_back({f, p});
      });
      int stoodSafely = node.frame;  // the hero may stand still up to this frame
      const int pause = index == 0 ? 0 : options_.pause;
      for (int w = 0; w < waits; ++w) {
        Step step{pause + w * waitStep, d, 0, BarrelSettleFrames(m)};
        const int first = node.frame + step.wait + 1;
        if (clock_.Any()) {
          if (!Safe(stoodSafely + 1, first - 1, CellPoint(board, node.s.hero))) break;
          stoodSafely = std::max(stoodSafely, first - 1);
        }
        bool touched = false;
        for (size_t i = 0; clock_.Any() && !touched && i < path_.size(); ++i) {
          touched = clock_.Touches(first + path_[i].first, path_[i].second);
        }
        const int arrival = first + travelled;
        step.travel = arrival - (first + kSwipeFrames - 1);
        const int last = arrival + step.settle;
        if (touched || last > lastFrame_) continue;
        const Point stop = CellPoint(board, m.next.hero);
        const bool won = m.outcome == Outcome::Won;
        if (clock_.Any() && !Safe(arrival + 1, won ? arrival + kAfterWinFrames : last, stop)) {
          continue;
        }
        Node next{m.next, won ? arrival : last, index, step};
        if (won) {
          nodes_.push_back(next);
          return static_cast<int>(nodes_.size()) - 1;
        }
        Add(next);
      }
    }
    return -1;
  }

  Solution Finish(Solution& out, int won) {
    out.found = true;
    out.frames = nodes_[static_cast<size_t>(won)].frame;
    for (int i = won; nodes_[static_cast<size_t>(i)].parent >= 0;
         i = nodes_[static_cast<size_t>(i)].parent) {
      out.steps.insert(out.steps.begin(), nodes_[static_cast<size_t>(i)].step);
    }
    return out;
  }

  Rules rules_;
  GuardClock clock_;
  SolveOptions options_;
  int lastFrame_;
  std::vector<Node> nodes_;
  std::unordered_set<Key, KeyHash> seen_;
  std::vector<std::pair<int, Point>> path_;  // the swipe being tried, frame by frame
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

Survey SurveyStates(const Board& board, size_t maxStates) {
  Survey out;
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
    if (states.size() > maxStates) {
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
  out.reachable = states.size();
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
