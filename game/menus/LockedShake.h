#pragma once
// A locked button's answer to a tap: it shakes sideways, quickly and less and
// less, for a third of a second, then stands where it stood and removes
// itself. Level select adds it to a locked level's button that is tapped.
#include "engine/TypeInfo.h"

namespace game {

class LockedShake : public eng::BehaviourOf<LockedShake> {
 public:
  static constexpr const char* kTypeName = "LockedShake";
  static void Describe(eng::TypeInfo<LockedShake>& t);

  static constexpr float kSeconds = 0.35f;
  static constexpr float kSwing = 14;  // the first swing, in the button's local units
  static constexpr float kSwingsPerSecond = 14;

  float timer = 0;
  float start_x = 0;

  void Start() override;
  void Update() override;
  // A second tap while it shakes starts the shake again from where it stood.
  void Again() { timer = 0; }
};

}  // namespace game
