#pragma once
// The level builder: turns a checked level file into a level scene. It loads
// content/scenes/level_base.json (camera and interface, effects object, level
// manager, sound players, SDK bridge), then lays the board out from the piece
// templates of content/templates/pieces.json: a floor block under every cell
// but holes and walls, under a "Blocks" holder of the decoration object; the
// walls and pieces on their cells, the hero with the arrow, the water under
// the board. Piece values and lever links are set by field name through the
// scene loader, so the builder depends on no behaviour's code.
//
// Cell (column c, row r counted from the near edge) stands at world
// (5c, 0, 5r): the file's first row is the far edge (+Z), its first column the
// left edge (-X). Pieces sit in the scene root, where their local and world
// coordinates agree (the portal exit and the barrels rely on that).
#include <string>

#include "engine/Math.h"
#include "game/levelfile/LevelFile.h"
#include "game/levelfile/LevelValidator.h"

namespace eng {
class World;
}

namespace game::levelfile {

using game::kCellSize;

// The world position of the centre of a cell given as written (row 0 is the
// file's first row).
eng::Vec3 CellCentre(const LevelFile& level, int column, int row);

// The name of the object the builder places for the piece on a cell as written
// (for a door, its holder: the door itself is its child "Door"). Pieces that
// the code looks up by name (the bosses, the portal exit) keep their
// template's; the rest are named after their cell.
std::string PieceName(const LevelFile& level, int column, int row);

// Builds a checked level into the world, which is being loaded
// (World::LoadScene). The check is the caller's, done once when the file is
// read; a level with problems is refused with them. Throws eng::SceneError for
// those problems or broken content.
void BuildLevel(eng::World& world, const CheckedLevel& checked);

// The scene one past the last level: the "done" text over the base scene,
// with the buttons that lead back to level select.
void BuildDoneScene(eng::World& world);

// Moves the interface's top and bottom bars ("topBar", "bottomBar" on "GUI")
// to the edges of a screen taller than 9:16 (on other screens they keep their
// places) and returns the part of the screen's height that 9:16 takes.
float FitBars(eng::World& world);
// How far the bottom bar stands raised over the arrow buttons ("aimArrows"),
// in the units of "GUI": 0 unless the player has switched them on.
float ArrowsLift(eng::World& world);

// How the camera shows a board: whole, or (a thin board whose cells would be
// small) a view of some of its rows that follows the hero.
struct BoardView {
  int rowsInView = 0;       // 0: the whole board
  eng::Vec3 fromMiddle{0};  // the camera's place less the middle of the rows in view
  float nearSlack = 0;      // how far past the near rows the view's middle stops
};

// Puts the main camera where it shows the board between the interface's top
// and bottom bars, the bars fitted first: the whole board, or a thin one's
// far rows as many as keep its cells as large as the first level's (the view
// then follows the hero, see ScreenFit).
BoardView FrameBoard(eng::World& world, int columns, int rows, bool hint = false);

}  // namespace game::levelfile
