/*
 * Turns a level's text or file into a CheckedLevel that holds the parsed file and the problems
 * found in it. The two file functions read the text and hand it to the text functions, where size
 * and blankness are tested before ParseLevel runs. ValidateLevel then adds the board-wide findings
 * to the parser's own, and the joined list is sorted by position. Inside the validator, one walk
 * over the cells indexes the pieces by symbol and by kind, and the later checks of counts and
 * links read those indexes. The playable variants add one more demand, and only on a level that
 * has passed everything else.
 */
#include "game/levelfile/LevelValidator.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <tuple>
#include <utility>

#include "game/levelfile/LevelFileReader.h"

namespace game::levelfile {
namespace {

std::string At(SourcePos p) {
  return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// Serves a single Run over one file. It keeps references to the file and the problem list and a
// pointer to the keys, owning none of them, so all must outlive the call.
class Validator {
 public:
  Validator(const LevelFile& file, std::vector<Problem>& problems, const TextKeys* textKeys)
      : file_(file), problems_(problems), textKeys_(textKeys) {}

  void Run() {
    if (!file_.boardPos) {
      Report({}, "no board: the grid starts after a line 'board'");
    } else if (file_.rows.empty()) {
      Report(*file_.boardPos, "the board has no rows");
    }
    // Cells must come before Counts and Entry, which read the maps it fills; run earlier, they
    // would find no hero and no link target. A missing board does not stop the run, so mistakes in
    // the legend are still reported in the same pass.
    Shape();
    Cells();
    Counts();
    BarrelsBesidePrincess();
    for (const auto& [symbol, entry] : file_.legend) Entry(entry);
    Hint();
  }

 private:
  void Report(SourcePos pos, std::string message) {
    problems_.push_back({pos, std::move(message)});
  }

  void Shape() {
    const int columns = file_.Columns();
    for (int r = 0; r < file_.Rows(); ++r) {
      const auto& row = file_.rows[r];
      // Equality makes this one report for the whole board, placed at the first row too many: with
      // 20 rows it stands at index 18, the nineteenth, and the message gives all 20.
      if (r == kMaxRows) {
        Report(row.front().pos, "the board has " + std::to_string(file_.Rows()) +
                                    " rows; at most " + std::to_string(kMaxRows) +
                                    " fit the screen");
      }
      // Width is measured on the first row alone, at its eighth cell. A later row that is too wide
      // differs either from a first row that fits or from one already reported, or else shares the
      // reported width.
      if (static_cast<int>(row.size()) > kMaxColumns && r == 0) {
        Report(row[kMaxColumns].pos, "the board has " + std::to_string(row.size()) +
                                         " columns; at most " + std::to_string(kMaxColumns) +
                                         " fit the screen");
      }
      if (static_cast<int>(row.size()) != columns) {
        Report(row.front().pos, "this row has " + std::to_string(row.size()) +
                                    " cells, the first row has " + std::to_string(columns));
      }
    }
  }

  void Cells() {
    for (const auto& row : file_.rows) {
      for (const Cell& cell : row) {
        if (CharacterCount(cell.symbol) > 2) {
          Report(cell.pos, "a cell is one or two characters, found '" + cell.symbol +
                               "' (separate cells with spaces)");
          // A cell that is too long or unknown enters neither map, so it counts as no piece: a
          // mistyped hero also brings the report that the board has no hero.
          continue;
        }
        const auto entry = file_.Lookup(cell.symbol);
        if (!entry) {
          Report(cell.pos, "unknown legend character '" + cell.symbol + "'");
          continue;
        }
        // Links ask about one symbol, counts about a kind. With E1 and E2 each placed once,
        // placed_ holds one position under each symbol, while byKind_ holds two under Enemy.
        placed_[cell.symbol].push_back(cell.pos);
        byKind_[entry->kind].push_back(cell.pos);
      }
    }
  }

  const std::vector<SourcePos>& OfKind(PieceKind kind) {
    return byKind_[kind];  // an empty list when none
  }

  void AtMostOne(PieceKind kind, const std::string& what) {
    const auto& list = OfKind(kind);
    // Starts at the second position, so three heroes give two reports, each naming the place of
    // the first.
    for (size_t i = 1; i < list.size(); ++i) {
      Report(list[i], "a second " + what + " (the first stands at " + At(list[0]) + ")");
    }
  }

  // A piece placed under its template's name, quoted.
  static std::string Named(PieceKind kind) { return "\"" + std::string(RuleOf(kind).templ) + "\""; }

  void Counts() {
    // Asked only of a board with rows, since Run has already reported a missing or empty one.
    if (file_.boardPos && !file_.rows.empty() && OfKind(PieceKind::Hero).empty()) {
      Report(*file_.boardPos, "no hero on the board: put H on the hero's starting cell");
    }
    AtMostOne(PieceKind::Hero, "hero");
    AtMostOne(PieceKind::Exit, Named(PieceKind::Exit) + " (portal exit); a level has one");
    AtMostOne(PieceKind::Boss1, Named(PieceKind::Boss1));
    AtMostOne(PieceKind::Boss2, Named(PieceKind::Boss2));
    const bool hasExit = !OfKind(PieceKind::Exit).empty();
    for (SourcePos p : OfKind(PieceKind::Portal)) {
      if (!hasExit) Report(p, "portal without exit: put the exit O on the board");
    }
    if (OfKind(PieceKind::Portal).empty()) {
      for (SourcePos p : OfKind(PieceKind::Exit)) Report(p, "portal exit without a portal");
    }
  }

  // Gives no kind for a place off the board, past the end of a short row or with an unknown
  // symbol. Callers can therefore probe neighbours without checking bounds, even on a ragged
  // board.
  std::optional<PieceKind> KindAt(int column, int row) const {
    if (row < 0 || row >= file_.Rows() || column < 0) return std::nullopt;
    const auto& cells = file_.rows[row];
    if (column >= static_cast<int>(cells.size())) return std::nullopt;
    const auto entry = file_.Lookup(cells[column].symbol);
    if (!entry) return std::nullopt;
    return entry->kind;
  }

  // A barrel's trigger reaches over the edge of a neighbouring princess's
  // cell, so one laid out beside her would rescue her on the first frame.
  void BarrelsBesidePrincess() {
    for (int r = 0; r < file_.Rows(); ++r) {
      for (int c = 0; c < static_cast<int>(file_.rows[r].size()); ++c) {
        if (KindAt(c, r) != PieceKind::Barrel) continue;
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          if (KindAt(c + dc, r + dr) == PieceKind::Princess) {
            Report(file_.rows[r][c].pos,
                   "a barrel beside the princess rescues her as soon as the level starts");
            // One report for each barrel is enough, even with princesses on two sides.
            break;
          }
        }
      }
    }
  }

  // A link to another symbol: declared or built in, of an allowed kind, and
  // standing on the board exactly once so that it names one object.
  std::optional<PieceKind> Link(const std::string& field, const std::string& symbol, SourcePos pos,
                                std::initializer_list<PieceKind> allowed,
                                const std::string& allowedText) {
    const auto target = file_.Lookup(symbol);
    if (!target) {
      Report(pos, field + " '" + symbol + "' is not in the legend");
      return std::nullopt;
    }
    // The kind is tested before the count, so a link to the wrong sort of piece gets that message
    // however often the piece stands on the board. Only a link that passes all three tests returns
    // a kind.
    if (std::find(allowed.begin(), allowed.end(), target->kind) == allowed.end()) {
      Report(pos,
             field + " '" + symbol + "' is a " + KindWord(target->kind) + ", not " + allowedText);
      return std::nullopt;
    }
    // Asking count first keeps operator[] from adding an empty entry for a symbol that was never
    // placed.
    const size_t times = placed_.count(symbol) ? placed_[symbol].size() : 0;
    if (times != 1) {
      Report(pos, field + " '" + symbol + "' stands on the board " + std::to_string(times) +
                      " times; a link needs a symbol used exactly once");
      return std::nullopt;
    }
    return target->kind;
  }

  void Entry(const LegendEntry& e) {
    // Run passes in every declared entry, placed on the board or not, but no built-in symbol.
    if (e.broken) return;
    switch (e.kind) {
      case PieceKind::Lever:
        Lever(e);
        break;
      case PieceKind::Rock:
      case PieceKind::Gate:
        if (e.destroyToo) {
          Link("destroyToo", *e.destroyToo, e.destroyTooPos,
               {PieceKind::Wall, PieceKind::Enemy, PieceKind::Boss1, PieceKind::Boss2,
                PieceKind::Sword, PieceKind::Lever, PieceKind::Door, PieceKind::Rock,
                PieceKind::Gate, PieceKind::Trap, PieceKind::Barrel, PieceKind::Portal,
                PieceKind::Princess, PieceKind::Guard},
               "a piece that can go with the target");
        }
        break;
      case PieceKind::Guard:
        if (!e.moveDirection) {
          Report(e.pos, "guard '" + e.symbol + "' needs MoveDirection=Top|Bottom|Left|Right");
        }
        if (!e.interval) Report(e.pos, "guard '" + e.symbol + "' needs Interval=SECONDS");
        break;
      default:
        break;
    }
  }

  void Lever(const LegendEntry& e) {
    if (!e.targetLever) {
      Report(e.pos, "lever '" + e.symbol + "' without a target: add targetLever=SYMBOL");
      return;
    }
    const auto kind =
        Link("targetLever", *e.targetLever, e.targetLeverPos,
             {PieceKind::Door, PieceKind::Rock, PieceKind::Gate}, "a door or a lever target");
    if (!e.targetLever2) return;
    // An empty kind means the first link has already been reported, so the second is still checked
    // as a door without blaming the pairing. With targetLever=r, a rock placed once, any
    // targetLever2 is refused here and its own link is not looked at.
    if (kind && *kind != PieceKind::Door) {
      Report(e.targetLever2Pos, "targetLever2 is used only when targetLever is a door");
      return;
    }
    Link("targetLever2", *e.targetLever2, e.targetLever2Pos, {PieceKind::Door}, "a door");
  }

  void Hint() {
    const std::string& key = file_.header.hint;
    if (key.empty() || !textKeys_ || textKeys_->count(key)) return;
    // The position must be recorded whenever the header holds a hint, because at() throws on a
    // missing key.
    Report(file_.headerPos.at("hint"), "hint key '" + key + "' is not a key of the string tables");
  }

  const LevelFile& file_;
  std::vector<Problem>& problems_;
  const TextKeys* textKeys_;
  std::map<std::string, std::vector<SourcePos>> placed_;
  std::map<PieceKind, std::vector<SourcePos>> byKind_;
};

}  // namespace

void ValidateLevel(const LevelFile& file, std::vector<Problem>& problems,
                   const TextKeys* textKeys) {
  Validator(file, problems, textKeys).Run();
}

// Gives an empty string when there are no problems, which SetCustomLevel's callers read as
// acceptance.
std::string CheckedLevel::Report() const {
  std::string out;
  for (const Problem& p : problems) out += FormatProblem(file.fileName, p) + "\n";
  return out;
}

namespace {

// The empty position stands for the whole file, and the one problem makes Ok() false. Only the
// name is set in the file, so there is no board to use.
CheckedLevel Refused(const std::string& fileName, std::string message) {
  CheckedLevel refused;
  refused.file.fileName = fileName;
  refused.problems.push_back({{}, std::move(message)});
  return refused;
}

// Nothing to beat: no enemy, boss or princess stands on the board, so the level
// would be over as soon as it starts.
bool NothingToBeat(const LevelFile& file) {
  for (const auto& row : file.rows) {
    for (const Cell& cell : row) {
      const auto entry = file.Lookup(cell.symbol);
      if (!entry) continue;
      if (entry->kind == PieceKind::Enemy || entry->kind == PieceKind::Boss1 ||
          entry->kind == PieceKind::Boss2 || entry->kind == PieceKind::Princess)
        return false;
    }
  }
  return true;
}

// The search starts after the byte-order mark; otherwise a file holding just the mark and a line
// break would count as having content.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n", ByteOrderMarkLength(text)) == std::string::npos;
}

}  // namespace

CheckedLevel CheckLevel(const std::string& text, const std::string& fileName,
                        const TextKeys* textKeys) {
  // Exactly 1048576 bytes still pass; one more is refused before any parsing.
  if (text.size() > kMaxLevelFileBytes) return Refused(fileName, TooLargeMessage());
  if (Blank(text))
    return Refused(fileName, "the level is empty: it needs a line 'board' and a grid");
  CheckedLevel checked;
  checked.file = ParseLevel(text, fileName, checked.problems);
  ValidateLevel(checked.file, checked.problems, textKeys);
  std::stable_sort(checked.problems.begin(), checked.problems.end(),
                   [](const Problem& a, const Problem& b) {
                     return std::tie(a.pos.line, a.pos.column) < std::tie(b.pos.line, b.pos.column);
                   });
  return checked;
}

CheckedLevel CheckPlayableLevel(const std::string& text, const std::string& fileName,
                                const TextKeys* textKeys) {
  CheckedLevel checked = CheckLevel(text, fileName, textKeys);
  // Ok() must be tested first: it ensures that boardPos is set, as a file without a board has
  // already been given a problem, and that every cell's symbol is known.
  if (checked.Ok() && NothingToBeat(checked.file)) {
    checked.problems.push_back(
        {*checked.file.boardPos,
         "nothing to beat: a level is won when every enemy is beaten and every princess rescued, "
         "so it needs an enemy, a boss or a princess"});
  }
  return checked;
}

CheckedLevel CheckLevelFile(const std::string& path, const std::string& fileName,
                            const TextKeys* textKeys) {
  LevelFileText read = ReadLevelFile(path);
  // A refusal comes with empty text, so without this return the report would call the level empty
  // instead of saying why it could not be read. The path is what gets opened; fileName is only
  // what the report shows.
  if (read.refusal) return Refused(fileName, *read.refusal);
  return CheckLevel(read.text, fileName, textKeys);
}

CheckedLevel CheckPlayableLevelFile(const std::string& path, const std::string& fileName,
                                    const TextKeys* textKeys) {
  LevelFileText read = ReadLevelFile(path);
  if (read.refusal) return Refused(fileName, *read.refusal);
  return CheckPlayableLevel(read.text, fileName, textKeys);
}

}  // namespace game::levelfile
