#pragma once
// The start-up scene: writes the first-launch progress, shows the number of
// the level the player continues with, fades the background in and opens that
// level scene.
#include "engine/TypeInfo.h"

namespace game {

class StartSettings : public eng::BehaviourOf<StartSettings> {
 public:
  static constexpr const char* kTypeName = "StartSettings";
  static void Describe(eng::TypeInfo<StartSettings>& t);

  eng::GameObject whiteBg;  // full-screen sprite that fades in
  float timer = 0;          // fade clock, also the background's alpha

  void Awake() override;
  void Update() override;
};

}  // namespace game
