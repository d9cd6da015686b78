#pragma once
// The content and level file check behind rookery-check, callable from tests.
#include <ostream>
#include <string>
#include <vector>

namespace check {

// Checks the language list and string tables of the content folder
// `contentRoot`, then each level file (a hint's key against those tables),
// and writes one "file:line:column: message" line per problem to `out`.
// Returns 0 when all is sound, 1 when anything has a problem.
int CheckFiles(const std::vector<std::string>& files, const std::string& contentRoot,
               std::ostream& out);

}  // namespace check
