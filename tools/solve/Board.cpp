/*
 * Does the index arithmetic of the padded grid: bounds, steps between neighbouring cells, and
 * pieces laid on a board that starts as all holes.
 */
#include "tools/solve/Board.h"

namespace solve {

const char* DirWord(Dir d) {
  switch (d) {
    case Dir::Up:
      return "up";
    case Dir::Right:
      return "right";
    case Dir::Down:
      return "down";
    case Dir::Left:
      return "left";
  }
  return "?";
}

bool Board::Inside(int cell) const {
  const int r = RowOf(cell), c = ColumnOf(cell);
  return r >= 0 && r < rows && c >= 0 && c < columns;
}

// The column test keeps a sideways step from wrapping into the neighbouring row: with 5 columns
// the stride is 11, and Left from cell 11 gives -1, not 10.
int Board::Step(int cell, Dir d) const {
  const int stride = Stride();
  const int r = cell / stride, c = cell % stride;
  const int height = rows + 2 * kPad;
  switch (d) {
    case Dir::Up:
      return r > 0 ? cell - stride : -1;
    case Dir::Down:
      return r + 1 < height ? cell + stride : -1;
    case Dir::Left:
      return c > 0 ? cell - 1 : -1;
    case Dir::Right:
      return c + 1 < stride ? cell + 1 : -1;
  }
  return -1;
}

Board Board::Empty(int columns, int rows) {
  Board b;
  b.columns = columns;
  b.rows = rows;
  b.floor.assign(b.Cells(), 0);
  b.wall.assign(b.Cells(), 0);
  b.pieceAt.assign(b.Cells(), -1);
  return b;
}

void Board::AddPiece(const Piece& piece) {
  // Read before the push, the size is the new piece's own index.
  pieceAt[piece.cell] = static_cast<int16_t>(pieces.size());
  pieces.push_back(piece);
}

}  // namespace solve
