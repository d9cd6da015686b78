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

// A guard as the frame now running began (its walk in this frame not yet
// taken): where it stands and how far through its patrol it is, so that the
// hint times its swipe from the guard itself rather than from the level's
// start (an undo, or uneven frames, leave the guards elsewhere on that clock).
struct GuardNow {
  FileCell start;    // the cell the level file put it on
  float column = 0;  // where it stands, in cells as FileCell counts them
  float row = 0;
  bool walking = false;  // its start delay is over
  bool outward = false;  // on the leg along its direction
  float movesOnIn = 0;   // seconds from the frame before until it turns (or sets off)
  bool operator==(const GuardNow&) const = default;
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
  // The guards leave no time to stop after this swipe: the hint plays the
  // next one as soon as the hero stands.
  bool playOn = false;
};

class HintService {
 public:
  virtual ~HintService() = default;
  // `guards` tell where the level's guards are; none: as the level starts.
  virtual HintAnswer Next(const levelfile::LevelFile& level, const BoardNow& now,
                          const std::vector<GuardNow>& guards) = 0;

  // The fewest swipes that win `level` from its start (the top bar's "best"),
  // or 0: asked as the level starts, so answered at once for a shipped level.
  virtual int Optimum(const levelfile::LevelFile& level) = 0;

  // The one lent to `world`, or null.
  static HintService* Of(const eng::World& world) { return world.FindService<HintService>(); }
};

}  // namespace game
