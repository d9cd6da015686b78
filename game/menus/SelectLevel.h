#pragma once
// The level select scene "Level": a scrolling grid of 120 level buttons,
// unlocked up to the furthest level reached, with a star on every level won
// and a mark beside it on a level won in the solver's fewest swipes.
// Pressing an unlocked button loads that level; a locked one shows its lock,
// shakes and sounds. "back" returns to where the player came from.
#include "engine/TypeInfo.h"

namespace game {

class SelectLevel : public eng::BehaviourOf<SelectLevel> {
 public:
  static constexpr const char* kTypeName = "SelectLevel";
  static void Describe(eng::TypeInfo<SelectLevel>& t);

  static constexpr int kLevels = 120;
  static constexpr float kContentTravel = 5160;  // local Y of the content at fraction 1

  // template: button, first child the number text, "Image", "star", "lock", "optimal"
  eng::GameObject ButtonCell;
  eng::GameObject LoadingText;  // the loading message, inactive until a level is chosen
  eng::GameObject Content;      // the scrolling content, the object named "Content"

  void Start() override;

  // Bound to each level button's click, with the button's own number text.
  void LoadLevel(eng::GameObject LevelText);
  // Bound to a locked level button's refused click, with the button itself.
  void Refuse(eng::GameObject cell);
  // Bound to the click of "back" (which passes no object): the level the
  // player left for this screen, or the start when the screen was the first
  // (a tool's, a test's).
  void Back(eng::GameObject);

 private:
  void AddButton(eng::GameObject content, int number, int furthest);
};

}  // namespace game
