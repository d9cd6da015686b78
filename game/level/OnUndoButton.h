#pragma once
// The undo button in the level's top bar ("b_undo"). A tap takes back the last
// swipe, a press held for kHoldToStart seconds goes back to the level's start
// (UndoHistory.h). Undo is offered only while the level is played and nothing
// of a swipe is under way (no slide, portal jump or rolling barrel) and no
// panel is open; otherwise the button's child "shade" shows it unavailable.
// The button also has the state before each swipe recorded: at the end of a
// frame in which a press is held and the hero is ready to steer.
#include "engine/TypeInfo.h"

namespace eng {
class World;
}

namespace game {

class OnUndoButton : public eng::BehaviourOf<OnUndoButton> {
 public:
  static constexpr const char* kTypeName = "OnUndoButton";
  static void Describe(eng::TypeInfo<OnUndoButton>& t);

  static constexpr float kHoldToStart = 0.6f;

  // How long the press on the button has been held.
  float held = 0;
  // The press now held has had the state before its swipe recorded.
  bool recorded = false;

  void Start() override;
  void Update() override;
  // The level is over or left: its history goes with the button.
  void OnDestroy() override;
  // The button was tapped (the level manager's press on release).
  void Tapped();

  // Whether the level stands where a swipe can be taken back: played, no
  // panel open, nothing of a swipe under way, no undo already on its way.
  static bool Offered(const eng::World& world);
  // An undo put the scene back as it stood at the end of a frame with a press
  // held: that press, and every half of the press guard, is over now, and the
  // labels show the language chosen since.
  static void AfterUndo(eng::World& world);

 private:
  void RecordBeforeSwipe();
};

}  // namespace game
