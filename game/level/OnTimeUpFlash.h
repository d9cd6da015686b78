#pragma once
// The flash where the countdown stood when it ran out: once switched on, its
// red "0" and pill grow and fade away over a second, and the object goes.
#include "engine/TypeInfo.h"

namespace game {

class OnTimeUpFlash : public eng::BehaviourOf<OnTimeUpFlash> {
 public:
  static constexpr const char* kTypeName = "OnTimeUpFlash";
  static void Describe(eng::TypeInfo<OnTimeUpFlash>& t);

  static constexpr float kSeconds = 1.0f;

  float timer = 0;  // seconds since the flash began

  void Update() override;
};

}  // namespace game
