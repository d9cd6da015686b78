#pragma once
// A lever (tag "Lever"), thrown once by the hero or a barrel. It opens one or
// two doors, or wears down an obstacle that carries OnLeverTarget.
#include "engine/TypeInfo.h"

namespace game {

class OnLever : public eng::BehaviourOf<OnLever> {
 public:
  static constexpr const char* kTypeName = "OnLever";
  static void Describe(eng::TypeInfo<OnLever>& t);

  // A door (an object named "Door") or an object with OnLeverTarget.
  eng::GameObject targetLever;
  // A second door opened with the first; used only when targetLever is a door.
  eng::GameObject targetLever2;

  // Throws the lever: the behaviour removes itself, so a lever acts only once.
  void DoLever();

  // Takes the door's box collider away, swings its two leaves open and takes
  // down the padlock over it.
  static void OpenDoor(eng::GameObject door);
};

}  // namespace game
