#pragma once
// Breadth-first search over swipes: the fewest swipes that win a level, with
// the waits that a guard's timetable asks for, and a survey of every state a
// player can reach (dead ends, and whether the board shows them).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/solve/Model.h"
#include "tools/solve/Timeline.h"

namespace solve {

struct Step {
  int wait = 0;  // frames to stand still before the swipe
  Dir dir = Dir::Up;
  int travel = 0;  // frames after the swipe until the hero has arrived
  int settle = 0;  // frames to let a pushed barrel come to rest after that
};

struct Solution {
  bool found = false;
  std::vector<Step> steps;
  size_t explored = 0;    // states taken off the queue
  int frames = 0;         // frames from the level's start to the winning arrival
  bool limited = false;   // the search stopped at its state or time limit
  bool timedOut = false;  // ... and it was the time limit
  double seconds = 0;     // time spent searching
  // Without a win: the fewest swipes to the state reached with the fewest
  // pieces left, and that state.
  std::vector<Step> closest;
  State closestState;
};

// Called now and then while a search runs: states taken off the queue so far
// and the seconds since it began.
using Progress = std::function<void(size_t states, double seconds)>;

struct SolveOptions {
  int waitStep = 5;         // frames between the waits tried when guards walk
  int firstWaitStep = 0;    // ... before the first swipe, if not waitStep
  int maxFrames = 90 * 60;  // a solution must win within this many frames of its start
  size_t maxStates = 4'000'000;
  double maxSeconds = 0;  // 0: no time limit
  Progress progress;      // called about every `progressSeconds`
  double progressSeconds = 0.1;
  // A board part-way through: the search begins there instead of at the
  // level's start, `startFrame` frames into the level (the guards' clocks).
  std::optional<State> start;
  int startFrame = 0;
  // With `start`: where the guards stand as frame `startFrame` begins, when
  // that is known better than their clock from the level's start tells.
  std::vector<GuardStart> guards;
  // Frames the hero stands after each swipe before the next may start (a
  // player asking for the next hint).
  int pause = 0;
};

Solution Solve(const Board& board, const SolveOptions& options = {});

// What a solution does on its way, to tell which mechanisms a level needs.
struct Uses {
  bool sword = false;
  bool lever = false;
  bool barrel = false;      // a barrel was pushed and moved
  bool barrelFell = false;  // ... into a pit
  bool barrelKill = false;  // ... onto an enemy
  bool portal = false;      // the hero or a barrel went through the portal
  bool rescue = false;
  bool wait = false;        // a guard made the player wait
  bool leverAgain = false;  // the hero or a barrel stops on a lever thrown before
};
Uses UsesOf(const Board& board, const Solution& solution);

// Every state reachable by swipes (guards left out): how many, how many are
// dead ends (not lost, not won, no way left to win), and why those show. A
// survey cut short by its limits tells only how many states it reached: which
// of them are dead is not known.
struct Survey {
  size_t reachable = 0;
  size_t dead = 0;
  size_t deadTrapped = 0;     // every swipe loses or changes nothing: the arrows say so
  size_t deadOutmatched = 0;  // an enemy stronger than the hero could ever get
  size_t deadBarrel = 0;      // a barrel has been moved, dropped or lost
  size_t Hidden() const { return dead - deadTrapped - deadOutmatched - deadBarrel; }
  std::vector<Dir> firstHidden;  // the fewest swipes into a hidden dead end, if any
  bool limited = false;
};

Survey SurveyStates(const Board& board, size_t maxStates = 2'000'000, double maxSeconds = 0);

// The runner script that plays a solution, ending in the next level's scene;
// `panel` names the button of the tutorial panel to tap, if the level has one.
std::string ReplayScript(const Solution& solution, int level, const std::string& panel);

}  // namespace solve
