#pragma once
// The rules of the board's pieces in one table, a row for each kind of piece:
// its word and symbol in a level file, the template the level builder places,
// the tag that a probe or a contact reads, where the hero's slide stops on it
// and what it makes of it, where a pushed barrel's roll stops and what the
// barrel does to it, and what the hero's arrival does with it. The hero's
// planner (BuildPlanes), the barrel's (TestTerrain), the arrival (DoAfterSteps,
// ActOnTarget), the level file's reader and builder and the solver's model all
// read it. The game sees tags only, so kinds that share a tag share its rules.
#include <array>
#include <string>

#include "game/scene/SceneNames.h"

namespace game {

// Cells ahead that the planners' path markers "1".."17" reach, and a cell's size.
inline constexpr int kProbes = 17;
inline constexpr float kCellSize = 5;

enum class PieceKind {
  Floor,
  Hole,
  Wall,
  Hero,
  Enemy,
  Boss1,
  Boss2,
  Sword,
  Lever,
  Door,
  Rock,
  Gate,
  Trap,
  Barrel,
  Portal,
  Exit,
  Princess,
  Guard,
};

// Where a probe that meets the piece ends the plan.
enum class Stop {
  Pass,    // it does not: the slide or roll goes on over it
  Here,    // on the piece's cell
  Before,  // on the cell before it
  Fall,    // on the cell, falling: nothing under it holds the piece up
};

// The stop indicator a hero's plan shows on the piece's cell.
enum class Indicator {
  None,
  Sky,         // "sky": the slide ends in a fall
  Kill,        // "kill": something the hero beats or takes
  NotKill,     // "notkill": something that beats him
  ByStrength,  // an enemy: "kill" or "notkill" by the levels (CheckKill)
};

// What the hero's arrival does with the piece his slide acted on.
enum class Arrival { None, Fight, TakeSword, ThrowLever, PushBarrel, EnterPortal, SavePrincess };

// What a rolling barrel does to a piece it touches.
enum class Contact {
  None,
  Kill,          // an enemy of any level
  ThrowLever,    // a lever not thrown yet
  Sink,          // a trap: barrel and trap are both removed
  EnterPortal,   // the barrel's own portal jump
  SavePrincess,  // only when the roll stops in front of her
};

struct PieceRule {
  PieceKind kind;
  const char* word;    // in a legend line
  const char* symbol;  // built in, or "" when only a legend declares it
  const char* templ;   // in templates/pieces.json, or "" when nothing is placed
  const char* tag;     // what probes and contacts read, or "" for no collider
  Stop hero;
  bool heroTarget;  // the piece becomes the plan's target (targetWay)
  bool heroLoses;   // the slide loses the level (deadStep)
  Indicator indicator;
  Stop barrel;
  Arrival arrival;
  Contact contact;
};

// The tagged pieces come in the order the planners test their tags.
inline constexpr std::array<PieceRule, 18> kPieceRules = {{
    // kind, word, symbol, template, tag,
    // hero's stop, target, loses, indicator, barrel's stop, arrival, barrel's contact
    {PieceKind::Enemy, "enemy", "E", "Enemy", tags::kEnemy,  //
     Stop::Here, true, false, Indicator::ByStrength, Stop::Here, Arrival::Fight, Contact::Kill},
    {PieceKind::Boss1, "boss1", "", "Boss1", tags::kEnemy,  //
     Stop::Here, true, false, Indicator::ByStrength, Stop::Here, Arrival::Fight, Contact::Kill},
    {PieceKind::Boss2, "boss2", "", "Boss2", tags::kEnemy,  //
     Stop::Here, true, false, Indicator::ByStrength, Stop::Here, Arrival::Fight, Contact::Kill},
    {PieceKind::Wall, "wall", "#", "Wall", tags::kWall,  //
     Stop::Before, true, false, Indicator::None, Stop::Before, Arrival::None, Contact::None},
    {PieceKind::Rock, "rock", "", "Rock", tags::kWall,  //
     Stop::Before, true, false, Indicator::None, Stop::Before, Arrival::None, Contact::None},
    {PieceKind::Gate, "gate", "", "Gate", tags::kWall,  //
     Stop::Before, true, false, Indicator::None, Stop::Before, Arrival::None, Contact::None},
    {PieceKind::Sword, "sword", "S", "Sword", tags::kWeapon,  //
     Stop::Here, true, false, Indicator::Kill, Stop::Before, Arrival::TakeSword, Contact::None},
    {PieceKind::Lever, "lever", "", "Lever", tags::kLever,  //
     Stop::Here, true, false, Indicator::Kill, Stop::Here, Arrival::ThrowLever,
     Contact::ThrowLever},
    {PieceKind::Trap, "trap", "T", "Trap", tags::kTrap,  //
     Stop::Here, false, true, Indicator::NotKill, Stop::Here, Arrival::None, Contact::Sink},
    {PieceKind::Barrel, "barrel", "R", "Barrel", tags::kRoll,  //
     Stop::Before, true, false, Indicator::None, Stop::Before, Arrival::PushBarrel, Contact::None},
    {PieceKind::Portal, "portal", "P", "Portal", tags::kDelivery,  //
     Stop::Here, true, false, Indicator::None, Stop::Here, Arrival::EnterPortal,
     Contact::EnterPortal},
    {PieceKind::Door, "door", "D", "Door", tags::kDoor,  //
     Stop::Before, false, false, Indicator::None, Stop::Before, Arrival::None, Contact::None},
    {PieceKind::Princess, "princess", "Q", "Princess", tags::kPrincess,  //
     Stop::Before, true, false, Indicator::None, Stop::Before, Arrival::SavePrincess,
     Contact::SavePrincess},
    // No collider under the cell.
    {PieceKind::Hole, "hole", "_", "", "",  //
     Stop::Fall, false, true, Indicator::Sky, Stop::Fall, Arrival::None, Contact::None},
    // Passed over: the floor block's tag, the hero's, rays pass the exit and the guard.
    {PieceKind::Floor, "floor", ".", "Floor", "Floor",  //
     Stop::Pass, false, false, Indicator::None, Stop::Pass, Arrival::None, Contact::None},
    {PieceKind::Hero, "hero", "H", "Hero", "Player",  //
     Stop::Pass, false, false, Indicator::None, Stop::Pass, Arrival::None, Contact::None},
    {PieceKind::Exit, "exit", "O", names::kDeliveryOut, "",  //
     Stop::Pass, false, false, Indicator::None, Stop::Pass, Arrival::None, Contact::None},
    {PieceKind::Guard, "guard", "", "Guard", "Guard",  //
     Stop::Pass, false, false, Indicator::None, Stop::Pass, Arrival::None, Contact::None},
}};

// The row of a kind.
constexpr const PieceRule& RuleOf(PieceKind kind) {
  for (const PieceRule& r : kPieceRules) {
    if (r.kind == kind) return r;
  }
  return kPieceRules.back();  // every kind has its row (a test walks them all)
}

// The rule of a tag that stops a probe, or null for floor and anything else a
// probe passes over.
inline const PieceRule* RuleOfTag(const std::string& tag) {
  for (const PieceRule& r : kPieceRules) {
    if (*r.tag != '\0' && tag == r.tag && r.hero != Stop::Pass) return &r;
  }
  return nullptr;
}

}  // namespace game
