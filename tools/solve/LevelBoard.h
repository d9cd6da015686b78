#pragma once
// Between level files and the solver's board: reading a parsed level file into
// a Board, and writing a Board back as level text (the generator's output).
#include <optional>
#include <string>

#include "game/levelfile/LevelFile.h"
#include "game/levelfile/LevelValidator.h"
#include "tools/solve/Board.h"

namespace solve {

// The board of a parsed, validated level file; nullopt with `error` set when it
// holds something the solver cannot model.
std::optional<Board> BoardFromLevel(const game::levelfile::LevelFile& file, std::string& error);

// A level as the checker found it, and its board.
struct CheckedBoard {
  game::levelfile::LevelFile file;
  std::optional<Board> board;
  // Without a board, what is wrong, each line ended: the checker's
  // "file:line:column: message" lines, or "file: " and what the solver
  // cannot model.
  std::string problems;
};

// The board of a level checked as one to be played on its own
// (CheckPlayableLevel, CheckPlayableLevelFile), or what stands in the way:
// where rookery-solve, its checks and the editor's verdict all begin.
CheckedBoard BoardOfCheckedLevel(game::levelfile::CheckedLevel checked);

// Header values that the board does not hold.
struct LevelText {
  std::string comment;   // a first comment line, or empty
  std::string hint;      // string-table key of the hint label
  std::string tutorial;  // tutorial panel
  int decor = 1;
};

// Level text that builds `board`: every symbol that a link names is declared
// once in the legend, the rest use built-in symbols.
std::string WriteLevel(const Board& board, const LevelText& text);

}  // namespace solve
