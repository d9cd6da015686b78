#pragma once
// Spins its object about its local Z axis at `speed` degrees per second. Only
// the Z of `Vector` is carried on; it grows without wrapping.
#include "engine/TypeInfo.h"

namespace game {

class RotateLocalEuler : public eng::BehaviourOf<RotateLocalEuler> {
 public:
  static constexpr const char* kTypeName = "RotateLocalEuler";
  static void Describe(eng::TypeInfo<RotateLocalEuler>& t);

  float speed = 0;
  eng::Vec3 Vector{0};

  void Update() override;
};

}  // namespace game
