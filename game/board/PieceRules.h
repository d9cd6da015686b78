#pragma once
// The rules of the board's pieces in one table, by the tag a probe or a
// contact reads: where the hero's slide stops on it and what it makes of it,
// where a pushed barrel's roll stops, and what the hero's arrival does with
// it. The hero's planner (BuildPlanes), the barrel's (TestTerrain) and the
// arrival (DoAfterSteps, ActOnTarget) read it; a tag not in it is floor.
#include <array>
#include <string>

#include "game/scene/SceneNames.h"

namespace game {

// Where a probe that meets the piece ends the plan.
enum class Stop {
  Here,    // on the piece's cell
  Before,  // on the cell before it
};

// The stop indicator a hero's plan shows on the piece's cell.
enum class Indicator {
  None,
  Kill,        // "kill": something the hero beats or takes
  NotKill,     // "notkill": something that beats him
  ByStrength,  // an enemy: "kill" or "notkill" by the levels (CheckKill)
};

// What the hero's arrival does with the piece his slide acted on.
enum class Arrival { None, Fight, TakeSword, ThrowLever, PushBarrel, EnterPortal, SavePrincess };

struct PieceRule {
  const char* tag;
  Stop hero;
  bool heroTarget;  // the piece becomes the plan's target (targetWay)
  bool heroLoses;   // the slide loses the level (deadStep)
  Indicator indicator;
  Stop barrel;
  Arrival arrival;
};

// In the order the planners test the tags.
inline constexpr std::array<PieceRule, 9> kPieceRules = {{
    {tags::kEnemy, Stop::Here, true, false, Indicator::ByStrength, Stop::Here, Arrival::Fight},
    {tags::kWall, Stop::Before, true, false, Indicator::None, Stop::Before, Arrival::None},
    {tags::kWeapon, Stop::Here, true, false, Indicator::Kill, Stop::Before, Arrival::TakeSword},
    {tags::kLever, Stop::Here, true, false, Indicator::Kill, Stop::Here, Arrival::ThrowLever},
    {tags::kTrap, Stop::Here, false, true, Indicator::NotKill, Stop::Here, Arrival::None},
    {tags::kRoll, Stop::Before, true, false, Indicator::None, Stop::Before, Arrival::PushBarrel},
    {tags::kDelivery, Stop::Here, true, false, Indicator::None, Stop::Here, Arrival::EnterPortal},
    {tags::kDoor, Stop::Before, false, false, Indicator::None, Stop::Before, Arrival::None},
    {tags::kPrincess, Stop::Before, true, false, Indicator::None, Stop::Before,
     Arrival::SavePrincess},
}};

// The rule of a tag, or null for floor and anything else a probe passes over.
inline const PieceRule* RuleOfTag(const std::string& tag) {
  for (const PieceRule& r : kPieceRules) {
    if (tag == r.tag) return &r;
  }
  return nullptr;
}

}  // namespace game
