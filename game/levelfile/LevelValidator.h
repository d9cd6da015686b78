#pragma once
// Checks a level file as a whole, after parsing: the board's size and shape,
// every cell's symbol, one hero, at most one portal exit and one of each boss,
// a portal only with its exit, every lever link and "destroyToo" pointing at a
// piece that stands on the board exactly once and is of the right kind, the
// guards' values and, given the keys of the content's string tables, the
// hint's key. The builder builds only a file that passes.
#include <set>
#include <string>
#include <vector>

#include "game/levelfile/LevelFile.h"

namespace game::levelfile {

// The largest board. Seven cells across fill a phone held upright; eighteen
// deep hold a straight run of 17 cells past the hero, the planner's reach.
// The camera frames every board between the buttons above and the hint below.
inline constexpr int kMaxColumns = 7;
inline constexpr int kMaxRows = 18;

// The keys of the string tables (languages::Keys); without them a hint's key
// goes unchecked, as where no content is at hand (the editor's worker).
using TextKeys = std::set<std::string>;

// Appends every mistake of the parsed file to `problems`.
void ValidateLevel(const LevelFile& file, std::vector<Problem>& problems,
                   const TextKeys* textKeys = nullptr);

struct CheckedLevel {
  LevelFile file;
  std::vector<Problem> problems;  // in order of line and column
  bool Ok() const { return problems.empty(); }
  // Every problem as "file:line:column: message", one a line.
  std::string Report() const;
};

// Parses and validates a level text; `fileName` names it in the problems.
CheckedLevel CheckLevel(const std::string& text, const std::string& fileName,
                        const TextKeys* textKeys = nullptr);
// The same for a level that is to be played on its own (a file, a shared
// link, the editor's text): a board with nothing to beat is a mistake too. A
// test's board may hold only the pieces it looks at; a player's may not.
CheckedLevel CheckPlayableLevel(const std::string& text, const std::string& fileName,
                                const TextKeys* textKeys = nullptr);
// The same for a file on disk (read by LevelFileReader.h); a file that cannot
// be read is one problem.
CheckedLevel CheckLevelFile(const std::string& path, const std::string& fileName,
                            const TextKeys* textKeys = nullptr);
CheckedLevel CheckPlayableLevelFile(const std::string& path, const std::string& fileName,
                                    const TextKeys* textKeys = nullptr);

}  // namespace game::levelfile
