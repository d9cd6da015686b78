#pragma once
// Time on the board, in frames of the headless runner (1/60 s): where the
// hero is in each frame of a swipe, where each guard is, and whether the two
// touch. Frame 1 is the level scene's first frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "tools/solve/Model.h"

namespace solve {

constexpr float kFrameTime = 1.0f / 60.0f;
// Frames of the runner's `swipe`: press, two frames of stick, release.
constexpr int kSwipeFrames = 4;
// Frames the hero spends in the portal routine before the slide from the exit.
constexpr int kPortalFrames = 203;

struct Point {
  float x = 0;  // columns, +X
  float z = 0;  // rows towards the far edge, +Z
  bool operator==(const Point&) const = default;
};

Point CellPoint(const Board& board, int cell);

// Calls visit(frame, point) for every frame of a swipe that starts at frame
// `first`; returns the frame of the last arrival.
int HeroFrames(const Board& board, const Move& move, int first,
               const std::function<void(int, Point)>& visit);

// Frames to let a pushed barrel come to rest (and leave the portal) before the
// next swipe.
int BarrelSettleFrames(const Move& move);

// A guard part-way through its patrol as a frame begins: a clock can carry on
// from there instead of from the level's start.
struct GuardStart {
  Point at;
  bool walking = false;  // the start delay is over
  bool outward = false;  // on the leg along its direction
  double movesOnIn = 0;  // game time from the frame before until its routine steps on
};

class GuardClock {
 public:
  // From the level's start, or, given where each of the board's guards
  // stands as frame `fromFrame` begins, from there (earlier frames hold that
  // place).
  GuardClock(const Board& board, int frames, const std::vector<GuardStart>& from = {},
             int fromFrame = 1);

  bool Any() const { return !guards_.empty(); }
  // Where guard `guard` (in the board's order) is in frame `frame`.
  Point At(size_t guard, int frame) const;
  // A cycle of every guard's patrol, in frames; 0 without guards.
  int Period() const { return period_; }
  // The first frame from which positions repeat with Period().
  int Settled() const { return settled_; }
  // True when the hero at `p` in frame `frame` may touch a guard (with a margin
  // of a few frames and of collider size either way).
  bool Touches(int frame, Point p) const;
  // False when the hero at `p` never touches a guard, in any frame.
  bool Near(Point p) const;
  // True when the hero standing on `cell` (at `p`) touches no guard in any
  // frame from `from` to `to`. A cell's frames are worked out once, on its
  // first question.
  bool StandsSafely(int cell, Point p, int from, int to);
  // The frames in which the hero at `p` touches a guard, one bit a frame
  // (frame f is bit f % 64 of word f / 64), worked out once for each point.
  // The table stays where it is for the clock's life.
  const std::vector<uint64_t>& TouchFrames(Point p);
  int Frames() const { return guards_.empty() ? 0 : static_cast<int>(guards_.front().at.size()); }

 private:
  struct Box {
    float x0, x1, z0, z1;
    bool Holds(Point p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
    void Take(Point p);
  };
  struct Track {
    std::vector<Point> at;   // per frame
    std::vector<Box> about;  // per frame: where the guard may be touched, over the margin
    Box anywhere;            // ... over every frame
  };
  bool TouchesTrack(const Track& t, int frame, Point p) const;

  std::vector<Track> guards_;
  Box anywhere_{};
  int period_ = 0;
  int settled_ = 0;
  float touch_ = 0;  // how near, in cells, and how many frames either way
  int frameMargin_ = 0;
  // Per cell: touching frames counted from frame 0 on (empty until asked).
  std::vector<std::vector<int>> touchesBefore_;
  std::unordered_map<uint64_t, std::unique_ptr<std::vector<uint64_t>>> touchFrames_;
};

// Whether frame `f` is set in a table of TouchFrames; frames past its end
// count as touching, so a search never steps beyond the clock.
inline bool TouchesAt(const std::vector<uint64_t>& frames, int f) {
  const auto word = static_cast<size_t>(f) >> 6;
  return f < 0 || word >= frames.size() || (frames[word] >> (f & 63) & 1);
}

}  // namespace solve
