/*
 * Turns a level number into the recipe that Generate builds boards from. RecipeFor first sets what
 * depends on the block of ten levels: solution length, board size, wall density and edges. It then
 * hands the recipe to Boss, Introduce or Combine, which add pieces and needs and may override
 * those values, so the order of the steps matters. Each need is a word that Reject in the
 * generator tests, and the recipe has to hold the pieces that make it possible. Relaxed derives an
 * easier recipe from a finished one.
 */
#include "tools/levelgen/Recipe.h"

#include <algorithm>

#include "game/scene/Tutorials.h"

namespace levelgen {
namespace {

// The shortest solution around which each block of ten levels lies.
constexpr int kBlockSwipes[12] = {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Gives a level that introduces something a shorter range than its neighbours, replacing the one
// from RecipeFor. Level 13 has base 5 and gets 2 to 4 swipes, level 41 has base 8 and gets 5 to 7.
// r.level must be set and lie between 1 and 120, since it indexes the table directly.
void Teaching(Recipe& r) {
  const int base = kBlockSwipes[(r.level - 1) / 10];
  r.minSwipes = std::max(2, base - 3);
  r.maxSwipes = std::max(2, base - 1);
}

// Levels 1 to 50 bring in one mechanism at a time, each first alone.
void Introduce(Recipe& r) {
  // Level 1 has no case and keeps the plain values from RecipeFor. Multiples of ten are missing
  // because they go to Boss.
  switch (r.level) {
    case 2:
      r.hint = "axies1";
      Teaching(r);
      break;
    case 3:
      r.enemies = 2;
      r.hint = "tips2";
      Teaching(r);
      break;
    case 4:
      r.swords = 1;
      r.enemies = 1;
      r.needs = {"sword"};
      r.hint = "tips5";
      Teaching(r);
      break;
    case 5:
      r.princess = true;
      r.enemies = 1;
      r.comment = "the princess waits in the tower";
      break;
    case 6:
      r.swords = 2;
      r.enemies = 2;
      r.needs = {"sword"};
      r.hint = "axies2";
      break;
    case 7:
      r.enemies = 3;
      r.hint = "tips3";
      break;
    case 8:
      r.enemies = 2;
      r.swords = 1;
      // Set by hand here, since RecipeFor opens edges only from block 6 on.
      r.openEdges = true;
      r.needs = {"sword"};
      break;
    case 9:
      r.enemies = 2;
      r.swords = 1;
      r.princess = true;
      r.needs = {"sword"};
      r.comment = "the princess, guarded";
      break;
    case 11:
      r.holes = 3;
      r.enemies = 2;
      r.openEdges = true;
      Teaching(r);
      break;
    case 12:
      r.traps = 2;
      r.enemies = 2;
      Teaching(r);
      break;
    case 13:
      // The generator places a lever along with each door, so the need "lever" is met without a
      // lever count in the recipe.
      r.doors = 1;
      r.enemies = 1;
      r.needs = {"lever"};
      r.hint = "axies5";
      Teaching(r);
      break;
    case 14:
      r.doors = 1;
      r.enemies = 2;
      r.swords = 1;
      r.needs = {"lever"};
      break;
    case 15:
      r.doors = 1;
      r.princess = true;
      r.enemies = 1;
      r.needs = {"lever"};
      r.comment = "a door between the knight and the princess";
      break;
    case 16:
      r.doors = 2;
      // Both doors hang on one lever; without this flag the generator would place two.
      r.twoDoorLever = true;
      r.enemies = 2;
      r.needs = {"lever"};
      break;
    case 17:
      r.traps = 3;
      r.swords = 1;
      r.enemies = 2;
      r.needs = {"sword"};
      break;
    case 18:
      r.doors = 1;
      r.swords = 1;
      r.holes = 2;
      r.enemies = 2;
      r.needs = {"lever", "sword"};
      break;
    case 19:
      r.traps = 2;
      r.holes = 2;
      r.swords = 1;
      r.enemies = 3;
      r.needs = {"sword"};
      break;
    case 21:
      r.barrels = 1;
      r.holes = 1;
      r.enemies = 1;
      // "fill" asks that a barrel falls into a pit, so it needs at least one barrel and one hole.
      // "barrel" accepts other uses of a barrel as well.
      r.needs = {"fill"};
      r.hint = "axies4";
      Teaching(r);
      break;
    case 22:
      r.barrels = 1;
      r.enemies = 1;
      // With no sword on the board the enemy's level is drawn from 1 to 1, so it matches the
      // hero's.
      r.heroLevel = 1;
      r.needs = {"barrelkill"};
      Teaching(r);
      break;
    case 23:
      r.barrels = 1;
      r.doors = 1;
      r.enemies = 1;
      r.needs = {"barrel", "lever"};
      break;
    case 24:
      r.barrels = 1;
      r.holes = 2;
      r.swords = 1;
      r.enemies = 2;
      r.needs = {"fill", "sword"};
      break;
    case 25:
      r.barrels = 1;
      r.holes = 1;
      r.princess = true;
      r.enemies = 1;
      r.needs = {"barrel"};
      r.comment = "the princess beyond the pit";
      break;
    case 26:
      r.barrels = 2;
      r.holes = 2;
      r.enemies = 2;
      r.needs = {"fill"};
      break;
    case 27:
      r.barrels = 1;
      r.traps = 2;
      r.enemies = 2;
      r.swords = 1;
      r.needs = {"barrel", "sword"};
      break;
    case 28:
      r.barrels = 2;
      r.enemies = 2;
      r.needs = {"barrelkill"};
      break;
    case 29:
      r.barrels = 1;
      r.holes = 2;
      r.doors = 1;
      r.enemies = 2;
      r.needs = {"barrel", "lever"};
      break;
    case 31:
      r.portal = true;
      r.enemies = 1;
      r.needs = {"portal"};
      r.hint = "axies6";
      Teaching(r);
      break;
    case 32:
      r.portal = true;
      r.enemies = 2;
      r.needs = {"portal"};
      break;
    case 33:
      r.rocks = 1;
      // The rock gets two levers, both aimed at it; these are what the need "lever" refers to
      // here.
      r.rockLevers = 2;
      r.enemies = 2;
      r.needs = {"lever"};
      break;
    case 34:
      r.portal = true;
      r.barrels = 1;
      r.enemies = 1;
      r.needs = {"portal", "barrelkill"};
      break;
    case 35:
      r.portal = true;
      r.princess = true;
      r.enemies = 1;
      r.needs = {"portal"};
      r.comment = "a portal to the princess";
      break;
    case 36:
      r.portal = true;
      r.swords = 1;
      r.enemies = 2;
      r.needs = {"portal", "sword"};
      break;
    case 37:
      r.rocks = 1;
      r.rockLevers = 2;
      r.swords = 1;
      r.enemies = 2;
      r.needs = {"lever", "sword"};
      break;
    case 38:
      r.portal = true;
      r.doors = 1;
      r.enemies = 2;
      r.needs = {"portal", "lever"};
      break;
    case 39:
      r.portal = true;
      r.barrels = 1;
      r.holes = 1;
      r.enemies = 2;
      r.needs = {"portal", "fill"};
      break;
    case 41:
      r.guards = 1;
      r.enemies = 1;
      // Checked only after the guards have been laid; the generator strips this need while it
      // looks for the board underneath.
      r.needs = {"guard"};
      r.hint = "axies3";
      Teaching(r);
      break;
    case 42:
      r.guards = 1;
      r.enemies = 2;
      r.needs = {"guard"};
      break;
    case 43:
      r.guards = 1;
      r.swords = 1;
      r.enemies = 2;
      r.needs = {"guard", "sword"};
      break;
    case 44:
      r.guards = 1;
      r.doors = 1;
      r.enemies = 2;
      r.needs = {"guard", "lever"};
      break;
    case 45:
      r.guards = 1;
      r.princess = true;
      r.enemies = 1;
      r.needs = {"guard"};
      r.comment = "a guard walks before the princess";
      break;
    case 46:
      r.guards = 1;
      r.traps = 2;
      r.enemies = 2;
      r.needs = {"guard"};
      break;
    case 47:
      r.guards = 1;
      r.barrels = 1;
      r.holes = 1;
      r.enemies = 2;
      r.needs = {"guard", "fill"};
      break;
    case 48:
      r.guards = 1;
      r.portal = true;
      r.enemies = 2;
      r.needs = {"guard", "portal"};
      break;
    case 49:
      r.guards = 1;
      r.swords = 1;
      r.traps = 2;
      r.enemies = 2;
      r.needs = {"guard", "sword"};
      break;
    default:
      break;
  }
}

// Every tenth level: a boss whose strength needs every sword on the board.
void Boss(Recipe& r) {
  // Block 0 is level 10 and block 11 is level 120. Even blocks get boss 1, odd ones boss 2.
  const int block = (r.level - 1) / 10;
  r.boss = block % 2 == 0 ? 1 : 2;
  // 1 sword up to level 30, 2 for levels 40 to 60, 3 from level 70 on. The generator sets the
  // boss's level to the hero's plus the number of swords, so this also sets how strong the boss
  // is.
  r.swords = std::min(3, 1 + block / 3);
  r.enemies = std::min(4, 1 + block / 3);
  // "sword" has to stay first, because Relaxed keeps only the first need at its last step.
  r.needs = {"sword"};
  if (block >= 2) {
    r.barrels = 1;
    r.holes = 1;
    r.needs.push_back("fill");  // a barrel fills a pit before the sword that beats the boss
  }
  // Holds for blocks 3, 5 and 7, which are levels 40, 60 and 80.
  if (block >= 3 && block <= 7 && block % 2 == 1) {
    r.doors = 1;
    r.needs.push_back("lever");
  }
  if (r.level == 120) r.princess = true;
}

// Levels 51 to 119 combine what has been taught, more of it as they go on.
void Combine(Recipe& r) {
  // Runs from 1 to 9, as multiples of ten go to Boss. The last digit picks the theme, so levels 53
  // and 63 share theirs.
  const int k = r.level % 10;
  // Goes up at levels 71, 91 and 111, so the base number of enemies climbs from 2 to 5.
  const int more = (r.level - 51) / 20;  // 0, 1, 2, 3
  r.enemies = 2 + more;
  switch (k) {
    case 1:
      r.barrels = 1;
      r.holes = 2;
      r.swords = 1;
      r.needs = {"fill", "sword"};
      break;
    case 2:
      r.doors = 2;
      r.twoDoorLever = true;
      r.swords = 1;
      r.needs = {"lever", "sword"};
      break;
    case 3:
      r.portal = true;
      r.barrels = 1;
      r.needs = {"portal", "barrelkill"};
      break;
    case 4:
      r.guards = 1;
      r.doors = 1;
      r.needs = {"guard", "lever"};
      break;
    case 5:
      r.princess = true;
      r.barrels = 1;
      r.holes = 1;
      r.swords = 1;
      // The sword is on the board but not demanded, so a solution that leaves it alone can pass.
      r.needs = {"fill"};
      r.comment = "the princess once more";
      break;
    case 6:
      r.rocks = 1;
      r.rockLevers = 2;
      r.traps = 1;
      r.swords = 1;
      r.needs = {"lever", "sword"};
      break;
    case 7:
      r.guards = 1;
      r.portal = true;
      r.needs = {"guard", "portal"};
      break;
    case 8:
      r.barrels = 2;
      r.holes = 2;
      r.doors = 1;
      r.needs = {"fill", "lever"};
      break;
    case 9:
      r.guards = 1;
      r.swords = 1;
      r.needs = {"guard", "sword"};
      break;
    default:
      break;
  }
  // A guard or a rock already asks a lot; the others get a trap more late on.
  if (k == 4 || k == 6 || k == 7) {
    // Level 114 would have 5 enemies and is held at 3.
    r.enemies = std::min(r.enemies, 3);
  } else if (more >= 2) {
    r.traps += 1;
  }
}

}  // namespace

// The steps add up: step 3 includes what steps 1 and 2 do, and step 0 returns the recipe
// unchanged. It is meant to start from the full recipe, since relaxing a relaxed one would apply
// the cuts again.
Recipe Relaxed(const Recipe& recipe, int step) {
  Recipe r = recipe;
  if (step >= 1) {
    // Capped at one and not at zero, so that a need for "fill" keeps its pit.
    r.holes = std::min(r.holes, 1);
    // At least one enemy stands afterwards, even if the recipe had none.
    r.enemies = std::max(1, r.enemies - 1);
    r.traps = std::max(0, r.traps - 1);
  }
  if (step >= 2) {
    r.minSwipes = std::max(2, r.minSwipes - 1);
    r.maxSwipes += 1;
  }
  // Keeps only the first need and takes the pieces of the others off the board. {"portal", "fill"}
  // becomes {"portal"} with no barrels and holes; {"lever", "sword"} becomes {"lever"} with no
  // swords.
  if (step >= 3 && r.needs.size() > 1) {
    const std::string first = r.needs.front();
    for (const std::string& n : r.needs) {
      if (n == first) continue;
      if (n == "guard") r.guards = 0;
      if (n == "portal") r.portal = false;
      // A boss level keeps its swords, as its boss is measured by them; further down it keeps its
      // doors as well and only loses the demand to use them.
      if (n == "sword" && r.boss == 0) r.swords = 0;
      // If the first need is itself about barrels, they have to stay.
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

Recipe RecipeFor(int level) {
  Recipe r;
  r.level = level;
  // Level 35 lies in block 3: base 7 gives 6 to 8 swipes, on at most 7 columns and 8 rows with a
  // wall density of 0.13. The clamp keeps the table index valid for levels outside 1 to 120.
  const int block = std::clamp((level - 1) / 10, 0, 11);
  const int base = kBlockSwipes[block];
  r.minSwipes = std::max(2, base - 1);
  r.maxSwipes = base + 1;
  r.columns = std::min(7, 6 + block / 2);
  r.rows = std::min(11, 7 + block / 2);
  r.wallDensity = 0.10f + 0.01f * static_cast<float>(std::min(block, 6));
  // From level 61 on, every third level is open: 63, 66, 69 and so on, boss levels 90 and 120
  // included.
  r.openEdges = block >= 6 && level % 3 == 0;
  if (level % 10 == 0) {
    Boss(r);
    // Boss levels run from base to base + 2, one swipe longer at both ends than the usual range.
    // Level 50 gets 8 to 10.
    r.minSwipes = base;
    r.maxSwipes = base + 2;
  } else if (level <= 50) {
    Introduce(r);
  } else {
    Combine(r);
  }
  // Comes last, so that "tips4" replaces a hint set by Introduce. The panel name is turned into a
  // std::string to compare the text and not the pointers.
  if (const game::Tutorial* t = game::TutorialOfLevel(level)) {
    r.tutorial = t->panel;
    if (std::string(t->panel) == game::names::kTips) r.hint = "tips4";
  }
  return r;
}

}  // namespace levelgen
