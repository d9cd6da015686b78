#pragma once
// A water surface that eases 1 unit up for 2 seconds, then back down for 2.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class Water : public eng::BehaviourOf<Water> {
 public:
  static constexpr const char* kTypeName = "Water";
  static void Describe(eng::TypeInfo<Water>& t);

  eng::Vec3 startPos{0};
  eng::Vec3 endPos{0};
  int32_t trigger = 0;  // 0 rising, 1 sinking
  float timer = 0;      // seconds since the last turn

  void Start() override;
  void Update() override;
};

}  // namespace game
