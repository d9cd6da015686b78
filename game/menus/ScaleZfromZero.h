#pragma once
// Pops its object in from nothing to `scale` times its resting X scale at
// `startSpeed`, shrinks back, then pulses like ButtonZfix at `zoomSpeed`.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class ScaleZfromZero : public eng::BehaviourOf<ScaleZfromZero> {
 public:
  static constexpr const char* kTypeName = "ScaleZfromZero";
  static void Describe(eng::TypeInfo<ScaleZfromZero>& t);

  float sc = 0;
  float startSc = 0;
  int32_t step = 0;
  float scale = 0;  // 0 means 1.2
  float zoomSpeed = 0;
  float startSpeed = 0;  // 0 means 0.3
  float speed = 0;
  int32_t trig = 0;  // how often the scale has come back below startSc

  void Start() override;
  void Update() override;
};

}  // namespace game
