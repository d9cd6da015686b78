#pragma once
// The solver's compact picture of a level: a grid of cells padded by a ring of
// holes, the pieces that stand on it, and the guards that walk over it. It is
// built from a level file (LevelBoard.h) or by the level generator, and holds
// nothing of a world.
#include <cstdint>
#include <string>
#include <vector>

#include "game/board/PieceRules.h"

namespace solve {

// A piece's kind, with the rules of the hero's and the barrel's probes for
// it, from the game's own table. Walls never change, so they are part of the
// grid instead; barrels, the hero, the portal exit and the guards have fields
// of their own.
using Kind = game::PieceKind;

// Enemies and bosses: what the hero fights on arrival.
inline bool IsEnemy(Kind k) { return game::RuleOf(k).arrival == game::Arrival::Fight; }
inline bool IsBoss(Kind k) { return k == Kind::Boss1 || k == Kind::Boss2; }
// Rocks and gates: a lever target blocks like a wall until enough levers are thrown.
inline bool IsLeverTarget(Kind k) { return k == Kind::Rock || k == Kind::Gate; }

struct Piece {
  Kind kind = Kind::Enemy;
  int cell = 0;
  int level = 0;        // enemy strength
  int target = -1;      // lever: the door or lever target it acts on (a piece index)
  int target2 = -1;     // lever: a second door
  int numLever = 1;     // lever target (rock, gate): throws needed
  int destroyToo = -1;  // lever target: the piece that goes with it
  bool boom = false;    // lever target: splash when it goes
};

enum class GuardDirection : uint8_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

struct Guard {
  int cell = 0;
  GuardDirection direction = GuardDirection::Top;
  float interval = 0.5f;
};

// Headings as the hero has them: 0 up (+Z, towards the first row written), 90
// right (+X), 180 down, 270 left.
enum class Dir : uint8_t { Up = 0, Right = 1, Down = 2, Left = 3 };
const char* DirWord(Dir d);

struct Board {
  static constexpr int kPad = 3;

  int columns = 0;  // the level's own size, without the padding
  int rows = 0;
  std::vector<uint8_t> floor;    // per padded cell: a floor block lies there
  std::vector<uint8_t> wall;     // per padded cell: a wall stands there
  std::vector<int16_t> pieceAt;  // per padded cell: index into pieces, or -1
  std::vector<Piece> pieces;
  std::vector<int> barrels;  // cells of the barrels
  std::vector<Guard> guards;
  int hero = 0;
  int heroLevel = 1;
  int exit = -1;  // the portal exit, or -1
  int count = 0;  // the level's own start value of the count

  int Stride() const { return columns + 2 * kPad; }
  int Cells() const { return Stride() * (rows + 2 * kPad); }
  // Row and column of the level (0-based, row 0 the far edge) to a padded cell.
  int CellOf(int row, int column) const { return (row + kPad) * Stride() + column + kPad; }
  int RowOf(int cell) const { return cell / Stride() - kPad; }
  int ColumnOf(int cell) const { return cell % Stride() - kPad; }
  bool Inside(int cell) const;
  // The cell one step along d, or -1 past the padding.
  int Step(int cell, Dir d) const;

  // An empty board of holes; callers then lay floors and pieces.
  static Board Empty(int columns, int rows);
  void AddPiece(const Piece& piece);
};

}  // namespace solve
