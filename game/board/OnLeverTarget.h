#pragma once
// An obstacle that disappears once enough levers have been thrown at it,
// optionally with a splash and together with one linked object.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class OnLeverTarget : public eng::BehaviourOf<OnLeverTarget> {
 public:
  static constexpr const char* kTypeName = "OnLeverTarget";
  static void Describe(eng::TypeInfo<OnLeverTarget>& t);

  // Lever throws still needed; the target goes once this is 0 or less.
  int32_t numLever = 0;
  // Play effect 5 at the target when it goes.
  bool boomAndWather = false;
  // An object that goes with the target; an enemy counts as killed.
  eng::GameObject destroyToo;

  void Update() override;
};

}  // namespace game
