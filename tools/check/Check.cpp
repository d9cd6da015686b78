/*
 * Checks the string tables once and then each level file, carrying on past problems so that a
 * single run reports them all before the exit code is decided.
 */
#include "tools/check/Check.h"

#include <optional>

#include "engine/FolderContent.h"
#include "game/levelfile/LevelValidator.h"
#include "game/localisation/languages.h"

namespace check {

int CheckFiles(const std::vector<std::string>& files, const std::string& contentRoot,
               std::ostream& out) {
  const eng::FolderContent content(contentRoot);
  const std::vector<std::string> tableProblems = game::languages::Problems(content);
  for (const std::string& problem : tableProblems) out << contentRoot << "/" << problem << "\n";
  std::optional<game::levelfile::TextKeys> keys;
  // Hint keys are read only from tables without problems; otherwise the level files get a null
  // pointer in their place.
  if (tableProblems.empty()) keys = game::languages::Keys(content);
  bool problems = !tableProblems.empty();
  for (const std::string& file : files) {
    const auto checked =
        game::levelfile::CheckPlayableLevelFile(file, file, keys ? &*keys : nullptr);
    out << checked.Report();
    problems = problems || !checked.Ok();
  }
  return problems ? 1 : 0;
}

}  // namespace check
