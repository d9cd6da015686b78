#pragma once
// What the generator is asked for one level: the size of its board, the
// pieces it holds, the mechanisms its solution must use and the number of
// swipes its shortest solution should take. The level set's recipes are its
// plan (Plan.h); the day's level makes its own (Daily.h).
#include <string>
#include <vector>

namespace levelgen {

struct Recipe {
  int level = 0;
  int minSwipes = 2, maxSwipes = 4;
  int columns = 5, rows = 6;  // the largest board tried
  int heroLevel = 1;
  int enemies = 1;  // ordinary enemies
  int swords = 0;
  int boss = 0;               // 0 none, 1 "Boss1", 2 "Boss2"
  int doors = 0;              // doors, each opened by a lever
  bool twoDoorLever = false;  // one lever opens two doors
  int rocks = 0;              // lever targets, each needing `rockLevers` throws
  int rockLevers = 1;
  int traps = 0;
  int holes = 0;
  int barrels = 0;
  bool portal = false;
  int guards = 0;
  bool princess = false;
  bool openEdges = false;  // the edge of the board is not walled all round
  float wallDensity = 0.12f;
  // Mechanisms the shortest solution must use, and without which the level
  // cannot be won: "sword", "lever", "barrel", "fill", "barrelkill", "portal",
  // "guard".
  std::vector<std::string> needs;
  std::string hint;
  std::string tutorial;
  std::string comment;
};

// An easier variant, for when nothing fits: `step` 1 takes away a hole, an
// enemy and a trap, 2 also widens the range of lengths, 3 keeps only the
// first mechanism the level must use.
Recipe Relaxed(const Recipe& recipe, int step);

}  // namespace levelgen
