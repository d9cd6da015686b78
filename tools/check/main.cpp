// rookery-check FILE...: checks the content's languages and string tables and
// the level files, and prints one line per problem, "file:line:column:
// message". Exits 0 when all is sound, 1 when any problem was found, 2 on a
// usage error.
#include <iostream>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "game/Game.h"
#include "tools/check/Check.h"

int main(int argc, char** argv) {
  eng::CommandLine line("rookery-check",
                        "Checks the content's languages and string tables and level files; prints "
                        "file:line:column: message for each problem.");
  std::vector<std::string> files;
  std::string content = game::DefaultContentRoot();
  line.Options().add_option("LEVEL_FILE", files, "Level files to check")->required();
  line.Options()
      .add_option("--content", content,
                  "The content folder whose language list and string tables are checked, and "
                  "which the levels' hints are checked against")
      ->capture_default_str();
  if (const auto status = line.Parse(argc, argv, std::cout, std::cerr)) return *status;
  return check::CheckFiles(files, content, std::cout);
}
