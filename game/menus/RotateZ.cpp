/*
 * Turns the object a little further each frame, scaled by frame time to keep the rate steady.
 */
#include "game/menus/RotateZ.h"

#include "engine/World.h"

namespace game {

void RotateZ::Describe(eng::TypeInfo<RotateZ>& t) { t.Field("speed", &RotateZ::speed); }

void RotateZ::Update() { gameObject().Rotate(eng::Vec3(0, speed * DeltaTime(), 0)); }

ROOKERY_BEHAVIOUR(RotateZ);

}  // namespace game
