#pragma once
// The level file check behind rookery-check, callable from tests.
#include <ostream>
#include <string>
#include <vector>

namespace check {

// Checks each file and writes one "file:line:column: message" line per
// problem to `out`. Returns 0 when every file is sound, 1 when any has a
// problem.
int CheckFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace check
