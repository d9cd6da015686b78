#pragma once
// The skin select scene's presses: a pressed unlocked tile becomes the chosen
// skin (skins other than 1 to 4 after one watched video), "back" keeps the
// skin; either way the screen fades to blue and the furthest level opens.
#include <string>

#include "engine/TypeInfo.h"

namespace game {

class SelectSkin : public eng::BehaviourOf<SelectSkin> {
 public:
  static constexpr const char* kTypeName = "SelectSkin";
  static void Describe(eng::TypeInfo<SelectSkin>& t);

  float timer = 0;          // fade clock and alpha; 0 until a choice is made
  eng::GameObject whiteBg;  // full-screen sprite that fades in

  void Update() override;

 private:
  void Press(eng::GameObject tile);
  void Choose(int skin);
};

}  // namespace game
