#pragma once
// A button that pulses without end between its resting X scale and `scale`
// times it, Z scale held at 1. On "b_skipLevel" it also gives the child "TXT"
// the localised "skip" label and moves the button into its place.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class ButtonZfix : public eng::BehaviourOf<ButtonZfix> {
 public:
  static constexpr const char* kTypeName = "ButtonZfix";
  static void Describe(eng::TypeInfo<ButtonZfix>& t);

  float sc = 0;
  float startSc = 0;
  int32_t step = 0;
  float scale = 0;  // peak as a factor of startSc; 0 means 1.2
  float speed = 0;  // scale units per second; 0 means 0.3

  void Start() override;
  void Update() override;
};

}  // namespace game
