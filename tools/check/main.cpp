// rookery-check FILE...: checks level files and prints one line per problem,
// "file:line:column: message". Exits 0 when every file is sound, 1 when any
// problem was found, 2 on a usage error.
#include <iostream>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "tools/check/Check.h"

int main(int argc, char** argv) {
  eng::CommandLine line("rookery-check",
                        "Checks level files; prints file:line:column: message "
                        "for each problem.");
  std::vector<std::string> files;
  line.Options().add_option("LEVEL_FILE", files, "Level files to check")->required();
  if (const auto status = line.Parse(argc, argv, std::cout, std::cerr)) return *status;
  return check::CheckFiles(files, std::cout);
}
