#pragma once
// The attention icon on the in-level menu button "b_menu": shown at a scene
// start each time the saved score has passed the next of eleven thresholds.
#include <array>
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class OnAttentionIcon : public eng::BehaviourOf<OnAttentionIcon> {
 public:
  static constexpr const char* kTypeName = "OnAttentionIcon";
  static void Describe(eng::TypeInfo<OnAttentionIcon>& t);

  // Indexed by the saved "att". The last one is lower than the one before it.
  static constexpr std::array<int32_t, 11> kThresholds = {2250,  6000,  11250, 15000, 21000, 30000,
                                                          37500, 48000, 60000, 75000, 10500};

  void Start() override;
};

}  // namespace game
