/*
 * Adds the frame's share of the turn to an angle it keeps, then writes that as the whole local
 * rotation, with X and Y at 0.
 */
#include "game/menus/RotateLocalEuler.h"

#include "engine/World.h"

namespace game {

void RotateLocalEuler::Describe(eng::TypeInfo<RotateLocalEuler>& t) {
  t.Field("speed", &RotateLocalEuler::speed).Field("Vector", &RotateLocalEuler::Vector);
}

void RotateLocalEuler::Update() {
  Vector = eng::Vec3(0, 0, Vector.z + DeltaTime() * speed);
  gameObject().SetLocalEulerAngles(Vector);
}

ROOKERY_BEHAVIOUR(RotateLocalEuler);

}  // namespace game
