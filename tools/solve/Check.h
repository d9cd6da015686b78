#pragma once
// Solving level files and replaying each solution in the real game through
// the headless runner. Workers are threads: every replay runs a world of its
// own, with its own bridge, host and notification service.
#include <string>
#include <vector>

#include "tools/solve/Solver.h"

namespace solve {

struct LevelReport {
  std::string file;
  int level = 0;
  std::string error;     // unreadable, invalid or not modelled; empty when fine
  bool found = false;    // the solver found a win
  bool limited = false;  // ... or gave up at its state limit
  int swipes = 0;
  size_t explored = 0;
  int frames = 0;         // model frames from the start to the winning arrival
  std::string moves;      // "up right (wait 15) down ..."
  std::string mechanics;  // "enemy sword barrel ..."
  bool replayed = false;  // the replay was run
  bool won = false;       // ... and ended with the next level's scene
  std::string replayError;
  double solveSeconds = 0;
  double replaySeconds = 0;
};

struct CheckOptions {
  std::string contentRoot;  // the game's content folder; empty: the default
  bool replay = true;
  int workers = 2;
  SolveOptions solve;
};

// The level number a file stands for ("12.txt" is level 12), or 0.
int LevelNumberOf(const std::string& path);
// The button that dismisses a tutorial panel.
std::string PanelButton(const std::string& tutorial);

LevelReport CheckOne(const std::string& path, const CheckOptions& options);
// Every file, shared out between `workers` threads; reports in input order.
std::vector<LevelReport> CheckAll(const std::vector<std::string>& paths,
                                  const CheckOptions& options);

// The runner replay of one script on level `level`: empty when the next
// level's scene loaded, else what went wrong.
std::string Replay(const std::string& contentRoot, int level, const std::string& script);

}  // namespace solve
