#pragma once
// The plan of the level set, read from a text file (tools/levelgen/plan.txt,
// its format in docs/levels.md): one line a level, numbered from 1 in order,
// each a recipe for the generator. It lives beside the generator rather than
// in content/ because only the generator reads it: the game ships what it made.
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/levelgen/Recipe.h"

namespace levelgen {

// A mistake in a plan, as "file:line:column: message".
class PlanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Plan {
 public:
  // Throws PlanError at the first mistake.
  static Plan Read(const std::string& text, const std::string& fileName);
  static Plan ReadFile(const std::string& path);

  int Levels() const { return static_cast<int>(recipes_.size()); }
  // The recipe of `level` (1 to Levels()), with the tutorial panel the game
  // shows when that level is won.
  const Recipe& For(int level) const;

 private:
  std::vector<Recipe> recipes_;
};

}  // namespace levelgen
