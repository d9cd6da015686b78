#pragma once
// What the level's hint asks of a solver: the board as it stands, in the
// level file's own terms, and the next swipe of a shortest win from there. The
// game declares it; whoever runs the game (a front-end's session, the headless
// runner, a test) lends one to the world. Without one the hint has nothing to
// say.
#include <vector>

#include "engine/World.h"
#include "game/levelfile/LevelFile.h"

namespace game {

// A cell of the level file as written: row 0 is the file's first row (the far
// edge). A barrel that rolled off the board stands outside it.
struct FileCell {
  int column = 0;
  int row = 0;
  bool operator==(const FileCell&) const = default;
};

struct BoardNow {
  FileCell hero;
  int heroLevel = 1;
  // Pieces by the cell they were built on: no longer on the board (killed,
  // taken, opened, worn away), levers thrown, princesses saved.
  std::vector<FileCell> gone;
  std::vector<FileCell> thrown;
  std::vector<FileCell> rescued;
  struct Barrel {
    FileCell start;  // where the level file put it
    FileCell at;
    bool fallen = false;  // it fills a pit (or fell off the board)
    bool sunk = false;    // it went down with a trap
    bool operator==(const Barrel&) const = default;
  };
  std::vector<Barrel> barrels;
  bool operator==(const BoardNow&) const = default;
};

struct HintAnswer {
  enum class Kind {
    Swipe,      // `heading` is the next swipe of a shortest win
    CannotWin,  // no swipes win from here
    Unknown,    // no solver, or it gave up
  };
  Kind kind = Kind::Unknown;
  float heading = 0;  // the hero's heading: 0 up, 90 right, 180 down, 270 left
  float wait = 0;     // seconds from now until the swipe should start (a guard passes)
  int swipes = 0;     // swipes of that win, this one included
};

class HintService {
 public:
  virtual ~HintService() = default;
  // `seconds` of game time since the level began tell where the guards are.
  virtual HintAnswer Next(const levelfile::LevelFile& level, const BoardNow& now,
                          float seconds) = 0;

  // The one lent to `world`, or null.
  static HintService* Of(const eng::World& world) { return world.FindService<HintService>(); }
};

}  // namespace game
