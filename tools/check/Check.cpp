#include "tools/check/Check.h"

#include "game/levelfile/LevelValidator.h"

namespace check {

int CheckFiles(const std::vector<std::string>& files, std::ostream& out) {
  bool problems = false;
  for (const std::string& file : files) {
    const auto checked = game::levelfile::CheckPlayableLevelFile(file, file);
    out << checked.Report();
    problems = problems || !checked.Ok();
  }
  return problems ? 1 : 0;
}

}  // namespace check
