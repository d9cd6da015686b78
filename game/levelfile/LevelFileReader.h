#pragma once
// Reads the bytes of a level file the one way every program does (the desktop's
// --level, the runner, the checker, the solver, the game's own levels): only a
// plain file is opened, since a device never ends, a FIFO may never answer and
// a directory has no text; and a file past kMaxLevelFileBytes is refused before
// more of it is read.
#include <optional>
#include <string>

namespace game::levelfile {

struct LevelFileText {
  std::string text;
  std::optional<std::string> refusal;  // why nothing was read: "cannot open the file", ...
};

LevelFileText ReadLevelFile(const std::string& path);

// The refusal of a text longer than a level can be.
std::string TooLargeMessage();

}  // namespace game::levelfile
