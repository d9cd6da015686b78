#pragma once
// The princess (tag "Princess"): counted like an enemy when the level starts
// and taken off the count when she is rescued, by the hero or by a barrel.
#include "engine/TypeInfo.h"

namespace game {

class PrincessController : public eng::BehaviourOf<PrincessController> {
 public:
  static constexpr const char* kTypeName = "PrincessController";
  static void Describe(eng::TypeInfo<PrincessController>& t);

  // Set by the first rescue; later rescues change nothing, so stopping beside
  // her twice cannot win a level with enemies still standing.
  bool rescued = false;

  void Start() override;
  void SavePrincess();
};

}  // namespace game
