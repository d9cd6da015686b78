#pragma once
// The move planner, on the arrow "OnHeroArrow". BuildPlanes walks the path
// markers "1".."17" outward from the arrow, reads each cell with a downward
// probe, decides where the slide stops and on what, shows the crossed cells and
// at most one stop indicator, and writes the plan (movePos, targetWay,
// deadStep) into the hero's Controll.
#include "engine/TypeInfo.h"
#include "game/board/PieceRules.h"

namespace game {

class OnHeroArrow : public eng::BehaviourOf<OnHeroArrow> {
 public:
  static constexpr const char* kTypeName = "OnHeroArrow";
  static void Describe(eng::TypeInfo<OnHeroArrow>& t);

  static constexpr int kMarkers = kProbes;
  static constexpr float kCell = kCellSize;  // marker step along the heading
  static constexpr float kMarkerY = 0.1f;    // markers stand this high on the arrow
  static constexpr float kParkedZ = 999;     // local Z of a parked marker
  static constexpr float kProbeHeight = 10;

  eng::GameObject sky;      // stop indicator of a fall
  eng::GameObject notkill;  // stop indicator of a lost slide
  eng::GameObject kill;     // stop indicator of something beaten or taken
  eng::GameObject Hero;     // receives the plan

  void Start() override;

  // Precondition: the arrow stands on the hero, turned to (0, heading, 0).
  void BuildPlanes();

 private:
  // The target, loss and indicator of a stop on `piece` (none for a hole) under
  // `marker`, by its rule.
  void MarkStop(const PieceRule& rule, eng::GameObject piece, eng::GameObject marker);
  void CheckKill(eng::GameObject hit, const eng::Vec3& Pos);
};

}  // namespace game
