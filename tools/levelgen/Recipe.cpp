/*
 * Loosens a copy of a recipe in steps that add up: step 3 includes the changes of 1 and 2, and
 * step 0 changes nothing.
 */
#include "tools/levelgen/Recipe.h"

#include <algorithm>

namespace levelgen {

Recipe Relaxed(const Recipe& recipe, int step) {
  Recipe r = recipe;
  if (step >= 1) {
    r.holes = std::min(r.holes, 1);
    r.enemies = std::max(1, r.enemies - 1);
    r.traps = std::max(0, r.traps - 1);
  }
  if (step >= 2) {
    r.minSwipes = std::max(2, r.minSwipes - 1);
    r.maxSwipes += 1;
  }
  if (step >= 3 && r.needs.size() > 1) {
    const std::string first = r.needs.front();
    for (const std::string& n : r.needs) {
      if (n == first) continue;
      if (n == "guard") r.guards = 0;
      if (n == "portal") r.portal = false;
      if (n == "sword" && r.boss == 0) r.swords = 0;
      // The three barrel needs share their pieces, so these stay if the first need is one of them:
      // "lever,fill" loses barrels and holes, "barrel,fill" keeps both.
      if ((n == "fill" || n == "barrel" || n == "barrelkill") && first != "fill" &&
          first != "barrel" && first != "barrelkill") {
        r.barrels = 0;
        r.holes = 0;
      }
      if (n == "lever" && r.boss == 0) r.doors = r.rocks = 0;
    }
    r.needs = {first};
  }
  return r;
}

}  // namespace levelgen
