#include "game/levelfile/LevelFileReader.h"

#include <filesystem>
#include <fstream>

#include "game/levelfile/LevelFile.h"

namespace game::levelfile {
namespace fs = std::filesystem;

std::string TooLargeMessage() {
  return "the file is larger than " + std::to_string(kMaxLevelFileBytes) +
         " bytes; a level file is far smaller";
}

LevelFileText ReadLevelFile(const std::string& path) {
  if (path.empty()) return {{}, "no level file was named"};
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return {{}, "cannot open the file"};
  if (status.type() == fs::file_type::directory) return {{}, "is a directory, not a level file"};
  if (!error && status.type() != fs::file_type::regular)
    return {{}, "is not a plain file (a device, a pipe or a socket); a level is read from a file"};
  const auto size = fs::file_size(path, error);
  if (!error && size > kMaxLevelFileBytes) return {{}, TooLargeMessage()};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, "cannot open the file"};
  // Read in pieces all the same: a file that grows while it is read is still
  // cut off at the limit, and a level of a few hundred bytes needs no buffer
  // the size of the limit.
  LevelFileText read;
  char piece[4096];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    read.text.append(piece, static_cast<size_t>(in.gcount()));
    if (read.text.size() > kMaxLevelFileBytes) return {{}, TooLargeMessage()};
  }
  if (in.bad()) return {{}, "cannot be read to its end"};
  return read;
}

}  // namespace game::levelfile
