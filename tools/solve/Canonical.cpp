#include "tools/solve/Canonical.h"

#include <algorithm>

namespace solve {
namespace {

// A small letter for each way a piece plays: a boss plays as an enemy, a gate
// as a rock.
char PieceCode(Kind kind) {
  const Kind plays = IsEnemy(kind) ? Kind::Enemy : IsLeverTarget(kind) ? Kind::Rock : kind;
  return static_cast<char>('a' + static_cast<int>(plays));
}

// One cell as two characters: what stands there and its strength.
std::string CellCode(const Board& b, int cell) {
  std::string code = b.floor[static_cast<size_t>(cell)] ? ". " : "_ ";
  if (b.wall[static_cast<size_t>(cell)]) code[0] = '#';
  if (const int p = b.pieceAt[static_cast<size_t>(cell)]; p >= 0) {
    const Piece& piece = b.pieces[static_cast<size_t>(p)];
    code[0] = PieceCode(piece.kind);
    if (IsEnemy(piece.kind)) code[1] = static_cast<char>('0' + std::min(piece.level, 9));
  }
  if (cell == b.hero) code[0] = 'H';
  if (cell == b.exit) code[0] = 'X';
  for (int barrel : b.barrels) {
    if (barrel == cell) code[0] = 'R';
  }
  for (const Guard& g : b.guards) {
    if (g.cell == cell) code[0] = 'G';
  }
  return code;
}

}  // namespace

std::string CanonicalLayout(const Board& b) {
  std::string best;
  for (int t = 0; t < 8; ++t) {
    const bool swap = t & 4;
    const int rows = swap ? b.columns : b.rows, columns = swap ? b.rows : b.columns;
    std::string form = std::to_string(columns) + "x" + std::to_string(rows) + ":";
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        int rr = swap ? c : r, cc = swap ? r : c;
        if (t & 1) rr = b.rows - 1 - rr;
        if (t & 2) cc = b.columns - 1 - cc;
        form += CellCode(b, b.CellOf(rr, cc));
      }
      form += "/";
    }
    if (best.empty() || form < best) best = form;
  }
  return best;
}

}  // namespace solve
