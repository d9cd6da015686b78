#pragma once
// One click animation: the button drops to 0.8 of its X scale, grows past its
// resting size to 1.1 times it and settles back, then removes itself. The
// in-level menu adds it to "b_skipLevel" when that button is pressed.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class ButtonClickEffect : public eng::BehaviourOf<ButtonClickEffect> {
 public:
  static constexpr const char* kTypeName = "ButtonClickEffect";
  static void Describe(eng::TypeInfo<ButtonClickEffect>& t);

  float speed = 0;
  float start_x = 0;
  int32_t step = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
