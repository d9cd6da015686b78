#pragma once
// The level select scene "Level": a scrolling grid of 120 level buttons,
// unlocked up to the furthest level reached, with a star on every level won.
// Pressing an unlocked button loads that level.
#include "engine/TypeInfo.h"

namespace game {

class SelectLevel : public eng::BehaviourOf<SelectLevel> {
 public:
  static constexpr const char* kTypeName = "SelectLevel";
  static void Describe(eng::TypeInfo<SelectLevel>& t);

  static constexpr int kLevels = 120;
  static constexpr float kContentTravel = 5160;  // local Y of the content at fraction 1

  eng::GameObject ButtonCell;   // template: button, first child the number text, "Image", "star"
  eng::GameObject LoadingText;  // the loading message, inactive until a level is chosen
  eng::GameObject Content;      // the scrolling content, the object named "Content"

  void Start() override;

  // Bound to each level button's click, with the button's own number text.
  void LoadLevel(eng::GameObject LevelText);

 private:
  void AddButton(eng::GameObject content, int number, int furthest);
};

}  // namespace game
