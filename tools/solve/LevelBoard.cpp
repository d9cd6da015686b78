#include "tools/solve/LevelBoard.h"

#include <map>
#include <sstream>

namespace solve {
namespace {

namespace lf = game::levelfile;

std::optional<Kind> PieceKindOf(lf::PieceKind k) {
  switch (k) {
    case lf::PieceKind::Enemy:
    case lf::PieceKind::Boss1:
    case lf::PieceKind::Boss2:
      return Kind::Enemy;
    case lf::PieceKind::Sword:
      return Kind::Sword;
    case lf::PieceKind::Lever:
      return Kind::Lever;
    case lf::PieceKind::Door:
      return Kind::Door;
    case lf::PieceKind::Rock:
    case lf::PieceKind::Gate:
      return Kind::Obstacle;
    case lf::PieceKind::Trap:
      return Kind::Trap;
    case lf::PieceKind::Portal:
      return Kind::Portal;
    case lf::PieceKind::Princess:
      return Kind::Princess;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Board> BoardFromLevel(const lf::LevelFile& file, std::string& error) {
  Board b = Board::Empty(file.Columns(), file.Rows());
  b.heroLevel = file.header.hero;
  b.count = file.header.count;
  std::map<std::string, int> pieceOfSymbol;
  std::vector<std::pair<int, lf::LegendEntry>> links;
  for (int r = 0; r < file.Rows(); ++r) {
    for (int c = 0; c < static_cast<int>(file.rows[static_cast<size_t>(r)].size()); ++c) {
      const lf::Cell& cell = file.rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      const auto entry = file.Lookup(cell.symbol);
      if (!entry) {
        error = "unknown symbol '" + cell.symbol + "'";
        return std::nullopt;
      }
      const int at = b.CellOf(r, c);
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
          b.guards.push_back(
              {at,
               static_cast<GuardDirection>(entry->moveDirection.value_or(lf::GuardDirection::Top)),
               entry->interval.value_or(0.5f)});
          break;
        default:
          break;
      }
      const auto kind = PieceKindOf(entry->kind);
      if (!kind) continue;
      Piece p;
      p.kind = *kind;
      p.cell = at;
      p.level = entry->level;
      p.boss = entry->kind == lf::PieceKind::Boss1 || entry->kind == lf::PieceKind::Boss2;
      p.bossNumber = entry->kind == lf::PieceKind::Boss1   ? 1
                     : entry->kind == lf::PieceKind::Boss2 ? 2
                                                           : 0;
      p.numLever = entry->numLever;
      p.boom = entry->boomAndWather;
      pieceOfSymbol.emplace(cell.symbol, static_cast<int>(b.pieces.size()));
      links.emplace_back(static_cast<int>(b.pieces.size()), *entry);
      b.AddPiece(p);
    }
  }
  if (b.barrels.size() > 4) {
    error = "more than 4 barrels";
    return std::nullopt;
  }
  if (b.pieces.size() > 64) {
    error = "more than 64 pieces";
    return std::nullopt;
  }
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

namespace {

std::string Numbered(char letter, int n) {
  std::string name(1, letter);
  return name.append(std::to_string(n));
}

// Symbols for a board's pieces: built in where nothing names the piece,
// declared (with a number) where a lever or a lever target links to it.
class Symbols {
 public:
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
  std::string Fresh(char letter) { return Numbered(letter, ++used_[letter]); }

  void Name(size_t i, bool linked) {
    const Piece& p = b_.pieces[i];
    std::string& n = names_[i];
    switch (p.kind) {
      case Kind::Sword:
        n = std::string("S");
        break;
      case Kind::Trap:
        n = std::string("T");
        break;
      case Kind::Portal:
        n = std::string("P");
        break;
      case Kind::Princess:
        n = std::string("Q");
        break;
      case Kind::Door:
        n = linked ? Fresh('d') : std::string("D");
        if (linked) legend_.push_back(n + " = door");
        break;
      case Kind::Enemy:
        if (p.boss) {
          n = Numbered('B', p.bossNumber);
          legend_.push_back(n + " = boss" + std::to_string(p.bossNumber) +
                            " level=" + std::to_string(p.level));
        } else if (linked || p.level > 9) {
          n = Fresh('e');
          legend_.push_back(n + " = enemy level=" + std::to_string(p.level));
        } else {
          n = Numbered('E', p.level);
        }
        break;
      case Kind::Lever:
        n = Fresh('l');
        break;
      case Kind::Obstacle:
        n = Fresh('r');
        break;
    }
  }

  // Lever and obstacle lines come after every name is known.
  void LinkLines() {
    for (size_t i = 0; i < b_.pieces.size(); ++i) {
      const Piece& p = b_.pieces[i];
      std::ostringstream line;
      if (p.kind == Kind::Lever) {
        line << names_[i] << " = lever";
        if (p.target >= 0) line << " targetLever=" << Of(p.target);
        if (p.target2 >= 0) line << " targetLever2=" << Of(p.target2);
      } else if (p.kind == Kind::Obstacle) {
        line << names_[i] << " = rock numLever=" << p.numLever;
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
      std::string s = b.wall[static_cast<size_t>(at)]    ? std::string("#")
                      : b.floor[static_cast<size_t>(at)] ? std::string(".")
                                                         : std::string("_");
      if (b.pieceAt[static_cast<size_t>(at)] >= 0)
        s = symbols.Of(b.pieceAt[static_cast<size_t>(at)]);
      if (at == b.hero) s = std::string("H");
      if (at == b.exit) s = std::string("O");
      for (int barrel : b.barrels) {
        if (barrel == at) s = std::string("R");
      }
      for (size_t g = 0; g < b.guards.size(); ++g) {
        if (b.guards[g].cell != at) continue;
        s = Numbered('g', static_cast<int>(g) + 1);
        std::ostringstream line;
        line << s << " = guard MoveDirection=" << GuardWord(b.guards[g].direction)
             << " Interval=" << b.guards[g].interval;
        legend.push_back(line.str());
      }
      row.append(" ").append(s).append(s.size() == 1 ? " " : "");
    }
    out << row.substr(0, row.find_last_not_of(' ') + 1) << "\n";
  }
  if (!legend.empty()) {
    out << "legend\n";
    for (const std::string& l : legend) out << "  " << l << "\n";
  }
  return out.str();
}

}  // namespace solve
