#include "game/hero/LookAround.h"

#include <cmath>
#include <vector>

#include "engine/World.h"
#include "game/board/OnEnemy.h"
#include "game/board/PieceRules.h"
#include "game/hero/Controll.h"
#include "game/hero/OnHeroArrow.h"
#include "game/localisation/Narration.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

// The ways in the order they are said, with the stick's heading of each.
constexpr struct {
  const char* key;
  float heading;
} kWays[] = {{"wayUp", 0}, {"wayDown", 180}, {"wayLeft", 270}, {"wayRight", 90}};

// The rule of what a probe reads on the cell at `point`: a hole where nothing
// holds a probe up, null for floor.
const PieceRule* PieceOn(const eng::World& world, eng::Vec3 point) {
  const eng::Vec3 above(point.x, OnHeroArrow::kProbeHeight, point.z);
  const auto hit = world.Raycast({above, eng::Vec3(0, -1, 0)});
  return hit ? RuleOfTag(hit->object.Tag()) : &RuleOf(PieceKind::Hole);
}

// What the plan just made stops on. A plan names its target, except for a
// trap or a hole (where the slide ends, lost) and a closed door (the cell
// after the stop), which the planner reads but does not keep.
std::string WhatStops(const eng::World& world, const Controll& hero, eng::Vec3 ahead) {
  const eng::GameObject target = hero.targetWay;
  const PieceRule* rule = target          ? RuleOfTag(target.Tag())
                          : hero.deadStep ? PieceOn(world, hero.movePos)
                                          : PieceOn(world, hero.movePos + ahead);
  switch (rule ? rule->kind : PieceKind::Floor) {
    case PieceKind::Enemy:
    case PieceKind::Boss1:
    case PieceKind::Boss2: {
      const OnEnemy* enemy = target.Get<OnEnemy>();
      const std::string level = std::to_string(enemy ? enemy->level : 0);
      return Said(world, hero.deadStep ? "lookTooStrong" : "lookBeats", {level});
    }
    case PieceKind::Wall:
    case PieceKind::Rock:
    case PieceKind::Gate:
      return Said(world, "lookWall");
    case PieceKind::Sword:
      return Said(world, "lookSword");
    case PieceKind::Lever:
      return Said(world, "lookLever");
    case PieceKind::Trap:
      return Said(world, "lookTrap");
    case PieceKind::Hole:
      return Said(world, "lookHole");
    case PieceKind::Barrel:
      return Said(world, "lookBarrel");
    case PieceKind::Portal:
      return Said(world, "lookPortal");
    case PieceKind::Door:
      return Said(world, "lookDoor");
    case PieceKind::Princess:
      return Said(world, "lookPrincess");
    default:
      return Said(world, "lookNothing");
  }
}

std::string Distance(const eng::World& world, eng::Vec3 from, eng::Vec3 to) {
  const long cells = std::lround(glm::distance(eng::Vec3(from.x, 0, from.z), to) / kCellSize);
  if (cells == 0) return Said(world, "lookStay");
  if (cells == 1) return Said(world, "lookCell");
  return Said(world, "lookCells", {std::to_string(cells)});
}

}  // namespace

std::string LookAround(eng::World& world) {
  eng::GameObject knight = world.Find(names::kHero);
  Controll* hero = knight ? knight.Get<Controll>() : nullptr;
  // Before his first frame the knight has not found his arrow and stick yet.
  if (!hero || !hero->OnHeroArrow || !hero->Canvass || !hero->AtRest()) return "";
  eng::GameObject arrow = hero->OnHeroArrow;
  // What aiming leaves in the knight and his arrow, put back afterwards.
  const eng::Vec3 movePos = hero->movePos;
  const eng::GameObject targetWay = hero->targetWay;
  const bool deadStep = hero->deadStep, aimed = hero->doArrow2;
  const float oldRotY = hero->oldRotY, OldRotY = hero->OldRotY;
  const eng::Quat facing = knight.Rotation();
  const eng::Vec3 arrowAt = arrow.Position();
  const eng::Quat arrowFacing = arrow.Rotation();

  std::string said = Said(world, "lookKnight", {std::to_string(hero->level)});
  for (const auto& way : kWays) {
    hero->ShowPlan(way.heading);
    const eng::Vec3 forward = arrow.Forward();
    const eng::Vec3 ahead = kCellSize * glm::normalize(eng::Vec3(forward.x, 0, forward.z));
    const std::string part =
        Said(world, "lookThen",
             {Distance(world, knight.Position(), hero->movePos), WhatStops(world, *hero, ahead)});
    said += Said(world, "lookJoin") + Said(world, "lookWay", {Said(world, way.key), part});
  }

  // A plan on show is shown again, markers and all.
  if (aimed) hero->ShowPlan(oldRotY);
  hero->movePos = movePos;
  hero->targetWay = targetWay;
  hero->deadStep = deadStep;
  hero->doArrow2 = aimed;
  hero->oldRotY = oldRotY;
  hero->OldRotY = OldRotY;
  knight.SetRotation(facing);
  arrow.SetPosition(arrowAt);
  arrow.SetRotation(arrowFacing);
  return said;
}

}  // namespace game
