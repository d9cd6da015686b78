#include "game/board/OnLever.h"

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/board/OnLeverTarget.h"
#include "game/scene/SceneNames.h"

namespace game {

void OnLever::Describe(eng::TypeInfo<OnLever>& t) {
  t.Field("targetLever", &OnLever::targetLever)
      .Field("targetLever2", &OnLever::targetLever2)
      .Message("DoLever", &OnLever::DoLever);
}

void OnLever::DoLever() {
  // The removal takes effect at the end of the frame; the throw goes on now.
  world().Destroy(this);
  eng::GameObject target =
      eng::Require(targetLever, "targetLever of '" + gameObject().Path() + "'");
  if (target.Name() != names::kDoor) {
    if (auto* obstacle = target.Get<OnLeverTarget>()) obstacle->numLever -= 1;
  } else {
    OpenDoor(target);
    if (targetLever2) OpenDoor(targetLever2);
  }
  gameObject().SetEulerAngles({0, 0, -90});
}

void OnLever::OpenDoor(eng::GameObject door) {
  // Without its box the door no longer stops a probe, which sees the floor below.
  door.Colliders().clear();
  const std::string path = door.Path();
  eng::GameObject first = eng::Require(door.Child(0), "child 0 of '" + path + "'");
  eng::GameObject second = eng::Require(door.Child(1), "child 1 of '" + path + "'");
  first.SetLocalPosition({-2.5f, 2.5f, 0});
  first.SetLocalEulerAngles({0, 90, 0});
  second.SetLocalPosition({2.5f, 2.5f, 0});
  second.SetLocalEulerAngles({0, 90, 0});
  // The padlock over a shut door comes down with it (a door without one has
  // nothing to take down).
  if (eng::GameObject shut = door.FindChild("shut")) shut.SetActive(false);
}

ROOKERY_BEHAVIOUR(OnLever);

}  // namespace game
