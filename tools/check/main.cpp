// rookery-check FILE...: checks level files and prints one line per problem,
// "file:line:column: message". Exits 0 when every file is sound, 1 when any
// problem was found, 2 on a usage error.
#include <iostream>
#include <string>
#include <vector>

#include "tools/check/Check.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: rookery-check LEVEL_FILE...\n";
    return 2;
  }
  return check::CheckFiles(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}
