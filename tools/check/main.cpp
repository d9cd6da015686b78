// rookery-check FILE...: checks level files and prints one line per problem,
// "file:line:column: message". Exits 0 when every file is sound, 1 when any
// problem was found, 2 on a usage error.
#include <iostream>
#include <string>

#include "game/levelfile/LevelValidator.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: rookery-check LEVEL_FILE...\n";
    return 2;
  }
  bool problems = false;
  for (int i = 1; i < argc; ++i) {
    const auto checked = game::levelfile::CheckLevelFile(argv[i], argv[i]);
    std::cout << checked.Report();
    problems = problems || !checked.Ok();
  }
  return problems ? 1 : 0;
}
