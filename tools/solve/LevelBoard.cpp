/*
 * Turns a parsed level file into the solver's Board, and a Board back into level text. Reading
 * goes cell by cell and looks each symbol up in the file: terrain, hero, exit, barrels and guards
 * go to fields of their own, while the rest become pieces whose links are resolved once the whole
 * grid is read. Writing first settles a name for each piece, then the legend lines that refer to
 * those names, and lastly draws the grid, which adds the guards' lines. A board that cannot be
 * built comes back as an empty optional with the reason as text.
 */
#include "tools/solve/LevelBoard.h"

#include <map>
#include <sstream>
#include <utility>

namespace solve {
namespace {

namespace lf = game::levelfile;

// Walls are part of the grid; the hero, barrels, the portal exit and the
// guards have fields of their own. The rest stand on the board as pieces.
bool IsPiece(Kind k) {
  // A kind not listed here counts as a piece, so a new kind that gets its own field on Board has
  // to join the list.
  switch (k) {
    case Kind::Floor:
    case Kind::Hole:
    case Kind::Wall:
    case Kind::Hero:
    case Kind::Barrel:
    case Kind::Exit:
    case Kind::Guard:
      return false;
    default:
      return true;
  }
}

}  // namespace

// Links are settled in a second pass, because a lever may name a piece that is drawn further on.
std::optional<Board> BoardFromLevel(const lf::LevelFile& file, std::string& error) {
  Board b = Board::Empty(file.Columns(), file.Rows());
  b.heroLevel = file.header.hero;
  b.count = file.header.count;
  std::map<std::string, int> pieceOfSymbol;
  std::vector<std::pair<int, lf::LegendEntry>> links;
  for (int r = 0; r < file.Rows(); ++r) {
    // Each row is read to its own length; cells past the end of a shorter row keep what
    // Board::Empty gave them.
    for (int c = 0; c < static_cast<int>(file.rows[static_cast<size_t>(r)].size()); ++c) {
      const lf::Cell& cell = file.rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      const auto entry = file.Lookup(cell.symbol);
      if (!entry) {
        error = "unknown symbol '" + cell.symbol + "'";
        return std::nullopt;
      }
      const int at = b.CellOf(r, c);
      // Whatever is not a hole has floor under it, so the cell reads as floor once its piece is
      // removed or its barrel has rolled away.
      b.floor[static_cast<size_t>(at)] = entry->kind != lf::PieceKind::Hole;
      switch (entry->kind) {
        case lf::PieceKind::Hero:
          b.hero = at;
          break;
        case lf::PieceKind::Barrel:
          b.barrels.push_back(at);
          break;
        case lf::PieceKind::Exit:
          b.exit = at;
          break;
        case lf::PieceKind::Wall:
          b.wall[static_cast<size_t>(at)] = 1;
          break;
        case lf::PieceKind::Guard:
          // The cast carries the number over, so both direction types have to number their values
          // alike.
          b.guards.push_back(
              {at,
               static_cast<GuardDirection>(entry->moveDirection.value_or(lf::GuardDirection::Top)),
               entry->interval.value_or(0.5f)});
          break;
        default:
          break;
      }
      if (!IsPiece(entry->kind)) continue;
      Piece p;
      p.kind = entry->kind;
      p.cell = at;
      p.level = entry->level;
      p.numLever = entry->numLever;
      p.boom = entry->boomAndWather;
      // The size before AddPiece is the index the new piece gets. emplace keeps an existing entry,
      // so links to a symbol drawn on several cells lead to the first of them, row by row.
      pieceOfSymbol.emplace(cell.symbol, static_cast<int>(b.pieces.size()));
      links.emplace_back(static_cast<int>(b.pieces.size()), *entry);
      b.AddPiece(p);
    }
  }
  // State has room for kMaxBarrels cells, which is 4, and Rules::Start ignores barrels beyond
  // that.
  if (b.barrels.size() > 4) {
    error = "more than 4 barrels";
    return std::nullopt;
  }
  // State keeps one bit per piece in 64-bit masks, so 63 is the last index that fits.
  if (b.pieces.size() > 64) {
    error = "more than 64 pieces";
    return std::nullopt;
  }
  // Gives -1, meaning no link, both when the entry names nothing and when the named symbol does
  // not stand on the board as a piece.
  auto link = [&](const std::optional<std::string>& symbol) {
    if (!symbol) return -1;
    auto it = pieceOfSymbol.find(*symbol);
    return it == pieceOfSymbol.end() ? -1 : it->second;
  };
  for (const auto& [index, entry] : links) {
    Piece& p = b.pieces[static_cast<size_t>(index)];
    p.target = link(entry.targetLever);
    p.target2 = link(entry.targetLever2);
    p.destroyToo = link(entry.destroyToo);
  }
  return b;
}

CheckedBoard BoardOfCheckedLevel(lf::CheckedLevel checked) {
  CheckedBoard out;
  if (!checked.Ok()) {
    out.problems = checked.Report();
  } else {
    std::string why;
    out.board = BoardFromLevel(checked.file, why);
    if (!out.board) out.problems = checked.file.fileName + ": " + why + "\n";
  }
  // Moved last, since the report and the board are both taken from checked above.
  out.file = std::move(checked.file);
  return out;
}

namespace {

std::string Numbered(char letter, int n) {
  std::string name(1, letter);
  return name.append(std::to_string(n));
}

// Symbols for a board's pieces: built in where nothing names the piece,
// declared (with a number) where a lever or a lever target links to it.
class Symbols {
 public:
  // Links have to be collected before naming, since they decide whether a door or an enemy is
  // declared. The board is held by reference and must outlive this object.
  explicit Symbols(const Board& b) : b_(b), names_(b.pieces.size()) {
    std::vector<bool> linked(b.pieces.size());
    for (const Piece& p : b.pieces) {
      for (int t : {p.target, p.target2, p.destroyToo}) {
        if (t >= 0) linked[static_cast<size_t>(t)] = true;
      }
    }
    for (size_t i = 0; i < b.pieces.size(); ++i) Name(i, linked[i]);
    LinkLines();
  }

  const std::string& Of(int piece) const { return names_[static_cast<size_t>(piece)]; }
  const std::vector<std::string>& Legend() const { return legend_; }

 private:
  // Each letter counts by itself from 1, as a new map entry starts at 0: r1, r2, and so on.
  std::string Fresh(char letter) { return Numbered(letter, ++used_[letter]); }

  // A piece takes its built-in symbol (an enemy's carries its level) unless
  // it has none, or it is a door or an enemy that a link names; then it is
  // declared under a numbered name.
  void Name(size_t i, bool linked) {
    const Piece& p = b_.pieces[i];
    const game::PieceRule& rule = game::RuleOf(p.kind);
    std::string& n = names_[i];
    const std::string level = " level=" + std::to_string(p.level);
    // A boss is declared whether linked or not; the digit tells the two kinds apart and the legend
    // line holds the level.
    if (IsBoss(p.kind)) {
      n = Numbered('B', p.kind == Kind::Boss1 ? 1 : 2);
      legend_.push_back(n + " = " + rule.word + level);
      return;
    }
    const bool enemy = p.kind == Kind::Enemy, door = p.kind == Kind::Door;
    // An unlinked enemy of level 9 keeps its built-in letter and one digit; at level 10 it is
    // declared with level=10 instead.
    const bool declared =
        *rule.symbol == '\0' || (linked && (enemy || door)) || (enemy && p.level > 9);
    if (!declared) {
      n = enemy ? Numbered(*rule.symbol, p.level) : std::string(rule.symbol);
      return;
    }
    n = Fresh(IsLeverTarget(p.kind) ? 'r' : *rule.word);
    if (enemy) legend_.push_back(n + " = " + rule.word + level);
    if (door) legend_.push_back(n + " = " + rule.word);
  }

  // Lever and obstacle lines come after every name is known.
  void LinkLines() {
    for (size_t i = 0; i < b_.pieces.size(); ++i) {
      const Piece& p = b_.pieces[i];
      std::ostringstream line;
      if (p.kind == Kind::Lever) {
        line << names_[i] << " = " << game::RuleOf(p.kind).word;
        // A missing link is left out of the line, matching BoardFromLevel, which turns an absent
        // target into -1.
        if (p.target >= 0) line << " targetLever=" << Of(p.target);
        if (p.target2 >= 0) line << " targetLever2=" << Of(p.target2);
      } else if (IsLeverTarget(p.kind)) {
        line << names_[i] << " = " << game::RuleOf(p.kind).word << " numLever=" << p.numLever;
        if (p.boom) line << " boomAndWather";
        if (p.destroyToo >= 0) line << " destroyToo=" << Of(p.destroyToo);
      } else {
        continue;
      }
      legend_.push_back(line.str());
    }
  }

  const Board& b_;
  std::vector<std::string> names_;
  std::vector<std::string> legend_;
  std::map<char, int> used_;
};

std::string SymbolOf(Kind kind) { return game::RuleOf(kind).symbol; }

const char* GuardWord(GuardDirection d) {
  switch (d) {
    case GuardDirection::Top:
      return "Top";
    case GuardDirection::Bottom:
      return "Bottom";
    case GuardDirection::Left:
      return "Left";
    case GuardDirection::Right:
      return "Right";
  }
  return "Top";
}

}  // namespace

std::string WriteLevel(const Board& b, const LevelText& text) {
  const Symbols symbols(b);
  // A copy, because drawing the rows appends a line per guard; the legend is complete only after
  // the last row.
  std::vector<std::string> legend = symbols.Legend();
  std::ostringstream out;
  if (!text.comment.empty()) out << "; " << text.comment << "\n";
  if (b.heroLevel != 1) out << "hero " << b.heroLevel << "\n";
  if (text.decor != 1) out << "decor " << text.decor << "\n";
  if (!text.tutorial.empty()) out << "tutorial " << text.tutorial << "\n";
  if (!text.hint.empty()) out << "hint " << text.hint << "\n";
  out << "board\n";
  for (int r = 0; r < b.rows; ++r) {
    std::string row = " ";
    for (int c = 0; c < b.columns; ++c) {
      const int at = b.CellOf(r, c);
      // Later choices win: a piece hides the terrain, then hero, exit, barrel and guard each
      // replace what was chosen before.
      std::string s = SymbolOf(b.wall[static_cast<size_t>(at)]    ? Kind::Wall
                               : b.floor[static_cast<size_t>(at)] ? Kind::Floor
                                                                  : Kind::Hole);
      if (b.pieceAt[static_cast<size_t>(at)] >= 0)
        s = symbols.Of(b.pieceAt[static_cast<size_t>(at)]);
      if (at == b.hero) s = SymbolOf(Kind::Hero);
      if (at == b.exit) s = SymbolOf(Kind::Exit);
      for (int barrel : b.barrels) {
        if (barrel == at) s = SymbolOf(Kind::Barrel);
      }
      for (size_t g = 0; g < b.guards.size(); ++g) {
        if (b.guards[g].cell != at) continue;
        s = Numbered('g', static_cast<int>(g) + 1);
        std::ostringstream line;
        line << s << " = " << game::RuleOf(Kind::Guard).word
             << " MoveDirection=" << GuardWord(b.guards[g].direction)
             << " Interval=" << b.guards[g].interval;
        legend.push_back(line.str());
      }
      // A one-letter symbol is padded to the width of a two-letter one such as g1, which keeps the
      // columns in line.
      row.append(" ").append(s).append(s.size() == 1 ? " " : "");
    }
    // Drops the padding at the row's end. For a blank row npos + 1 wraps to 0, which gives an
    // empty line.
    out << row.substr(0, row.find_last_not_of(' ') + 1) << "\n";
  }
  if (!legend.empty()) {
    out << "legend\n";
    for (const std::string& l : legend) out << "  " << l << "\n";
  }
  return out.str();
}

}  // namespace solve
