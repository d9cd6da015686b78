#pragma once
// A level badge: keeps one of its three star objects for its piece's level and
// follows the piece until the piece is gone.
#include "engine/TypeInfo.h"

namespace game {

class OnPlayerStar : public eng::BehaviourOf<OnPlayerStar> {
 public:
  static constexpr const char* kTypeName = "OnPlayerStar";
  static void Describe(eng::TypeInfo<OnPlayerStar>& t);

  eng::GameObject star1;   // kept for level 0
  eng::GameObject star2;   // kept for level 1
  eng::GameObject star3;   // kept for level 2
  eng::GameObject target;  // the piece followed

  // Follows `targ`; removes the stars that level `num` does not keep.
  void SetStars(eng::GameObject targ, int num);
  void Update() override;
};

}  // namespace game
