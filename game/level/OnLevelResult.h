#pragma once
// How the level went, on the object "hintGiver" beside the hint: once the
// board stands as built it asks the hint service for the fewest swipes that
// win it and shows them in the top bar ("t_best"); when the level is won by
// play it keeps the player's fewest swipes and that optimum in the level's
// saved result. The progress keys are the level manager's and stay as they are.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class OnLevelResult : public eng::BehaviourOf<OnLevelResult> {
 public:
  static constexpr const char* kTypeName = "OnLevelResult";
  static void Describe(eng::TypeInfo<OnLevelResult>& t);

  int32_t optimum = 0;  // the solver's fewest swipes; 0 until known
  bool recorded = false;

  void Start() override;
  void Update() override;

 private:
  void AskOptimum();
  void Record();

  uint64_t startFrame_ = 0;
  bool asked_ = false;
};

}  // namespace game
