#pragma once
// Spins its object about its own Y axis at `speed` degrees per second.
#include "engine/TypeInfo.h"

namespace game {

class RotateZ : public eng::BehaviourOf<RotateZ> {
 public:
  static constexpr const char* kTypeName = "RotateZ";
  static void Describe(eng::TypeInfo<RotateZ>& t);

  float speed = 0;

  void Update() override;
};

}  // namespace game
