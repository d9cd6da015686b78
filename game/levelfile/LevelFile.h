#pragma once
// A level file: a short header of level-wide values, the board drawn as a grid
// of cells (one or two characters each, separated by spaces) and a legend that
// gives each symbol a piece with the values the grid cannot show. The format is
// described in docs/level-format.md.
//
//   hero 1
//   board
//     #  #  #  #
//     #  H  .  E1
//     #  .  l  d
//   legend
//     l = lever targetLever=d
//     d = door
//
// ParseLevel reads the text and collects every mistake it meets with its line
// and column; CheckLevel (LevelValidator.h) adds the checks of the board as a
// whole. Nothing here touches a world.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/board/PieceRules.h"

namespace game::levelfile {

struct SourcePos {
  int line = 0;    // 1-based; 0 means "the whole file"
  int column = 0;  // 1-based
};

struct Problem {
  SourcePos pos;
  std::string message;
};

// "file:line:column: message" (or "file: message" without a position), with
// control characters and malformed UTF-8 written as \xNN so that a hostile
// file cannot drive the terminal.
std::string FormatProblem(const std::string& fileName, const Problem& problem);

// Characters of UTF-8 text: what a column and a symbol's length count.
int CharacterCount(const std::string& text);

// The text with every control character and malformed byte as \xNN.
std::string Printable(const std::string& text);

// The ranges a file's seconds must keep to: the end sequence waits at most ten
// seconds before its fade (and from 1 on has none); a guard's leg lasts from
// about a frame to a minute.
inline constexpr float kDelayWinLow = -10, kDelayWinHigh = 1;
inline constexpr float kIntervalLow = 0.01f, kIntervalHigh = 60;

// A level file is a few hundred bytes; anything past this is refused unread.
inline constexpr size_t kMaxLevelFileBytes = 1 << 20;

// The kinds of piece, with their words, symbols and rules: game/board/PieceRules.h.
using game::PieceKind;

// The kind's word in a legend line ("enemy", "boss1", "exit", ...).
const char* KindWord(PieceKind kind);
std::optional<PieceKind> KindFromWord(const std::string& word);

// The guard's walking directions, numbered like TrapController::Direction.
enum class GuardDirection { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// What one symbol stands for. Fields that do not belong to the kind keep their
// defaults; links name other symbols of the legend.
struct LegendEntry {
  std::string symbol;
  PieceKind kind = PieceKind::Floor;
  SourcePos pos;                           // where it was declared; line 0 for a built-in symbol
  int level = 0;                           // enemy, boss1, boss2
  std::optional<std::string> targetLever;  // lever
  std::optional<std::string> targetLever2;
  SourcePos targetLeverPos, targetLever2Pos;
  int numLever = 1;  // rock, gate
  bool boomAndWather = false;
  std::optional<std::string> destroyToo;
  SourcePos destroyTooPos;
  std::optional<GuardDirection> moveDirection;  // guard
  std::optional<float> interval;
  // Its line had a mistake, already reported: the validator says no more about it.
  bool broken = false;
};

// The symbols every level may use without declaring them, from the piece
// table; the enemy's is followed by its level, E0 .. E9.
std::optional<LegendEntry> BuiltInSymbol(const std::string& symbol);

struct Cell {
  std::string symbol;
  SourcePos pos;
};

// Header values, with the value a file gets when it leaves one out.
struct LevelHeader {
  int hero = 1;            // the hero's starting level (Controll.level)
  float delayWin = -1.5f;  // GameManager.delayWin
  int decor = 1;           // OnEnvironments.numDecor: 0 off, 1..4 a material set
  std::string tutorial;    // tutorial panel shown when the level is won, or empty
  int count = 0;           // the scene value of GameManager.numEnemy
  std::string hint;        // string-table key of the hint label "TEXT", or empty
};

struct LevelFile {
  std::string fileName;
  LevelHeader header;
  std::map<std::string, SourcePos> headerPos;  // where each given header key stands
  std::optional<SourcePos> boardPos;           // the "board" line
  std::vector<std::vector<Cell>> rows;         // as written: the first row is the far edge
  std::map<std::string, LegendEntry> legend;   // declared symbols only

  int Columns() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int Rows() const { return static_cast<int>(rows.size()); }
  // The declared entry, else the built-in one, else none.
  std::optional<LegendEntry> Lookup(const std::string& symbol) const;
};

// 3 for a text that begins with UTF-8's byte-order mark, else 0: the mark is
// skipped wherever a level is read.
size_t ByteOrderMarkLength(const std::string& text);

// Reads a level file's text. Mistakes of form (an unknown header key, a bad
// value, a malformed legend line, ...) are appended to `problems`; what could be
// read is returned all the same, so one pass reports every mistake.
LevelFile ParseLevel(const std::string& text, const std::string& fileName,
                     std::vector<Problem>& problems);

}  // namespace game::levelfile
