#pragma once
// The score count-up, on "scoreLevel": saves the award into the total score at
// once and counts it up on screen at 1000 a second.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class OnTextScoreAfterLevel : public eng::BehaviourOf<OnTextScoreAfterLevel> {
 public:
  static constexpr const char* kTypeName = "OnTextScoreAfterLevel";
  static void Describe(eng::TypeInfo<OnTextScoreAfterLevel>& t);

  static constexpr float kCountRate = 1000;

  float timer = 0;    // the part of the award counted so far
  int32_t score = 0;  // the award

  // The award (message "SetScore").
  void SetScore(int scor);
  void Update() override;
};

}  // namespace game
