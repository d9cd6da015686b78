#include "tools/solve/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace solve {
namespace {

constexpr float kCellsPerFrame = 90.0f / 5.0f / 60.0f;  // the hero's slide, 0.3
constexpr int kBarrelFramesPerCell = 4;                 // 75 units a second
constexpr float kGuardCellsPerFrame = 20.0f / 5.0f / 60.0f;
// Hero and guard boxes meet closer than this, in cells (the hero's 3-unit box
// and the guard's 4-unit trigger meet at 0.7): with a margin for a clock that
// counts from the level's start (the guards' rounds vary by a frame), and a
// smaller one for a clock that starts from the guards as they stand, which
// only the frames of a device (not quite the model's) can put out.
constexpr float kTouch = 0.8f;
constexpr int kFrameMargin = 3;
constexpr float kTouchFromNow = 0.72f;
constexpr int kFrameMarginFromNow = 1;

Point Along(Point p, Dir d, float cells) {
  switch (d) {
    case Dir::Up:
      p.z += cells;
      break;
    case Dir::Down:
      p.z -= cells;
      break;
    case Dir::Right:
      p.x += cells;
      break;
    case Dir::Left:
      p.x -= cells;
      break;
  }
  return p;
}

// How far the hero's slide has come after k frames, as the game computes it:
// the time since the slide began (game time is a double) as a float, times
// the speed, over the length.
float SlideFraction(int k, int cells) {
  const float elapsed = static_cast<float>(k * static_cast<double>(kFrameTime));
  return elapsed * 90.0f / (5.0f * static_cast<float>(cells));
}

Point Heading(GuardDirection d) {
  switch (d) {
    case GuardDirection::Top:
      return {0, 1};
    case GuardDirection::Bottom:
      return {0, -1};
    case GuardDirection::Left:
      return {-1, 0};
    case GuardDirection::Right:
      return {1, 0};
  }
  return {0, 0};
}

}  // namespace

Point CellPoint(const Board& board, int cell) {
  return {static_cast<float>(board.ColumnOf(cell)), static_cast<float>(-board.RowOf(cell))};
}

int HeroFrames(const Board& board, const Move& move, int first,
               const std::function<void(int, Point)>& visit) {
  int frame = first;
  for (; frame < first + kSwipeFrames - 1; ++frame) {
    visit(frame, CellPoint(board, move.hero.front().from));
  }
  int release = frame;
  int arrival = release;
  for (size_t i = 0; i < move.hero.size(); ++i) {
    const Run& run = move.hero[i];
    const Point from = CellPoint(board, run.from);
    visit(release, from);
    int k = 1;
    for (;; ++k) {
      if (run.cells == 0 || SlideFraction(k, run.cells) > 0.9f) break;
      visit(release + k, Along(from, run.dir, kCellsPerFrame * static_cast<float>(k)));
    }
    arrival = release + k;
    const Point end = Along(from, run.dir, static_cast<float>(run.cells));
    visit(arrival, end);
    if (i + 1 == move.hero.size()) break;
    // The portal routine: shrinking on the portal, growing on the exit.
    const Point exit = CellPoint(board, move.hero[i + 1].from);
    for (int f = 1; f < kPortalFrames; ++f) visit(arrival + f, f <= 100 ? end : exit);
    release = arrival + kPortalFrames;
  }
  return arrival;
}

int BarrelSettleFrames(const Move& move) {
  if (move.barrelCells == 0 && !move.barrelPortal) return 0;
  return kBarrelFramesPerCell * move.barrelCells + (move.barrelPortal ? 215 : 0) + 4;
}

GuardClock::GuardClock(const Board& board, int frames, const std::vector<GuardStart>& from,
                       int fromFrame) {
  std::vector<int> periods;
  const bool carryOn = !from.empty() && from.size() == board.guards.size();
  touch_ = carryOn ? kTouchFromNow : kTouch;
  frameMargin_ = carryOn ? kFrameMarginFromNow : kFrameMargin;
  for (size_t i = 0; i < board.guards.size(); ++i) {
    const Guard& g = board.guards[i];
    // The guard's two timed routines, stepped the way the engine steps them.
    Track track;
    track.at.resize(static_cast<size_t>(frames) + 1);
    const Point u = Heading(g.direction);
    Point p = carryOn ? from[i].at : CellPoint(board, g.cell);
    double time = 0;  // as the engine keeps game time
    bool armed = carryOn && from[i].walking, out = carryOn && from[i].outward;
    double resume = carryOn ? from[i].movesOnIn : 0;
    const int first = carryOn ? std::clamp(fromFrame, 1, frames + 1) : 1;
    int startedFrame = carryOn ? first - 1 : 1;
    std::vector<int> starts;
    for (int f = 1; f < first; ++f) track.at[static_cast<size_t>(f)] = p;
    for (int f = first; f <= frames; ++f) {
      time += kFrameTime;
      if (!carryOn && f == 1) resume = time + 0.5f;
      if (armed) {
        const float s = (out ? 1.0f : -1.0f) * kGuardCellsPerFrame;
        p.x += u.x * s;
        p.z += u.z * s;
      }
      if (f > startedFrame && time >= resume) {
        if (!armed || !out) {
          armed = true;
          out = true;
          starts.push_back(f);
        } else {
          out = false;
        }
        resume = time + g.interval;
        startedFrame = f;
      }
      track.at[static_cast<size_t>(f)] = p;
    }
    track.at[0] = track.at[1];
    // The boxes where a hero's centre touches the guard: its places over the
    // frame margin, widened by the touch distance.
    const int last = frames;
    track.about.resize(track.at.size());
    track.anywhere = {p.x, p.x, p.z, p.z};
    for (int f = 0; f <= last; ++f) {
      Box& box = track.about[static_cast<size_t>(f)];
      const Point at = track.at[static_cast<size_t>(f)];
      box = {at.x, at.x, at.z, at.z};
      for (int m = f - frameMargin_; m <= f + frameMargin_; ++m) {
        box.Take(track.at[static_cast<size_t>(std::clamp(m, 0, last))]);
      }
      box = {box.x0 - touch_, box.x1 + touch_, box.z0 - touch_, box.z1 + touch_};
      track.anywhere.Take({box.x0, box.z0});
      track.anywhere.Take({box.x1, box.z1});
    }
    anywhere_ = guards_.empty() ? track.anywhere : anywhere_;
    anywhere_.Take({track.anywhere.x0, track.anywhere.z0});
    anywhere_.Take({track.anywhere.x1, track.anywhere.z1});
    guards_.push_back(std::move(track));
    if (starts.size() >= 3) {
      const int cycles = static_cast<int>(starts.size()) - 1;
      periods.push_back((starts.back() - starts.front() + cycles / 2) / cycles);
      settled_ = std::max(settled_, starts.front());
    }
  }
  period_ = 0;
  for (int p : periods) period_ = period_ == 0 ? p : std::lcm(period_, p);
  if (!guards_.empty() && period_ == 0) period_ = 1;
}

void GuardClock::Box::Take(Point p) {
  x0 = std::min(x0, p.x);
  x1 = std::max(x1, p.x);
  z0 = std::min(z0, p.z);
  z1 = std::max(z1, p.z);
}

bool GuardClock::TouchesTrack(const Track& t, int frame, Point p) const {
  const int last = static_cast<int>(t.at.size()) - 1;
  // Far from every place the guard takes over the margin: no touch, and
  // nothing more to look at; that is most questions.
  if (!t.about[static_cast<size_t>(std::clamp(frame, 0, last))].Holds(p)) return false;
  for (int f = frame - frameMargin_; f <= frame + frameMargin_; ++f) {
    const Point g = t.at[static_cast<size_t>(std::clamp(f, 0, last))];
    if (std::fabs(g.x - p.x) < touch_ && std::fabs(g.z - p.z) < touch_) return true;
  }
  return false;
}

bool GuardClock::Touches(int frame, Point p) const {
  for (const Track& t : guards_) {
    if (TouchesTrack(t, frame, p)) return true;
  }
  return false;
}

Point GuardClock::At(size_t guard, int frame) const {
  const std::vector<Point>& at = guards_[guard].at;
  return at[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(at.size()) - 1))];
}

bool GuardClock::Near(Point p) const { return !guards_.empty() && anywhere_.Holds(p); }

bool GuardClock::StandsSafely(int cell, Point p, int from, int to) {
  if (from > to || !Near(p)) return true;
  if (cell < 0) return false;
  if (static_cast<size_t>(cell) >= touchesBefore_.size()) {
    touchesBefore_.resize(static_cast<size_t>(cell) + 1);
  }
  std::vector<int>& before = touchesBefore_[static_cast<size_t>(cell)];
  const int frames = static_cast<int>(guards_.front().at.size());
  if (before.empty()) {
    // before[f]: the frames below f in which the hero standing here touches a guard.
    before.resize(static_cast<size_t>(frames) + 1);
    for (int f = 0; f < frames; ++f) {
      before[static_cast<size_t>(f) + 1] = before[static_cast<size_t>(f)] + (Touches(f, p) ? 1 : 0);
    }
  }
  const int inside = std::min(to, frames - 1);
  if (from <= inside &&
      before[static_cast<size_t>(inside) + 1] != before[static_cast<size_t>(from)]) {
    return false;
  }
  for (int f = std::max(from, inside + 1); f <= to; ++f) {
    if (Touches(f, p)) return false;
  }
  return true;
}

const std::vector<uint64_t>& GuardClock::TouchFrames(Point p) {
  // The point's own bits name it: every frame of a swipe is one of a few.
  uint32_t x = 0, z = 0;
  std::memcpy(&x, &p.x, sizeof x);
  std::memcpy(&z, &p.z, sizeof z);
  const uint64_t key = static_cast<uint64_t>(x) << 32 | z;
  auto& table = touchFrames_[key];
  if (!table) {
    const int frames = Frames();
    table = std::make_unique<std::vector<uint64_t>>((static_cast<size_t>(frames) + 63) / 64);
    for (int f = 0; f < frames && Near(p); ++f) {
      if (Touches(f, p)) (*table)[static_cast<size_t>(f) >> 6] |= uint64_t{1} << (f & 63);
    }
  }
  return *table;
}

}  // namespace solve
