/*
 * Walks a guard back and forth on timers and defeats the hero on contact. Two routines set the
 * pace: start1 waits out the delay, sets IsTrap and hands over to Patrol, which flips Patrolling
 * after each wait of Interval seconds. Update reads those two flags to move the guard and turn its
 * looks; the routines move nothing themselves. OnTriggerEnter looks at neither flag.
 */
#include "game/board/TrapController.h"

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/hero/Controll.h"
#include "game/scene/SceneNames.h"

namespace game {

void TrapController::Describe(eng::TypeInfo<TrapController>& t) {
  t.Field("Interval", &TrapController::Interval)
      .Field("MoveDirection", &TrapController::MoveDirection)
      .Field("Patrolling", &TrapController::Patrolling)
      .Field("RotY1", &TrapController::RotY1)
      .Field("RotY2", &TrapController::RotY2)
      .Field("IsTrap", &TrapController::IsTrap);
}

eng::Vec3 TrapController::Heading(Direction d) {
  switch (d) {
    case Top:
      return {0, 0, 1};
    case Bottom:
      return {0, 0, -1};
    case Left:
      return {-1, 0, 0};
    case Right:
      return {1, 0, 0};
  }
  return {0, 0, 0};
}

void TrapController::Start() {
  IsTrap = false;
  StartRoutine(start1{});
  // Both looks face the way the guard walks; an unknown direction keeps zeros.
  switch (MoveDirection) {
    case Top:
      RotY1 = {0, 0, 0};
      RotY2 = {0, 180, 0};
      break;
    case Bottom:
      RotY1 = {0, 180, 0};
      RotY2 = {0, 0, 0};
      break;
    case Left:
      RotY1 = {0, -90, 0};
      RotY2 = {0, 90, 0};
      break;
    case Right:
      RotY1 = {0, 90, 0};
      RotY2 = {0, -90, 0};
      break;
  }
}

void TrapController::Update() {
  if (!IsTrap) return;
  const eng::Vec3 u = Heading(MoveDirection);
  const float step = DeltaTime() * kSpeed;
  walkedInFrame_ = world().FrameCount();
  walkedFrom_ = gameObject().Position();
  // At 20 units a second a frame of 0.05 s moves the guard 1 unit, so an Interval of 2 makes a leg
  // of about 40 units.
  gameObject().Translate(Patrolling ? u * step : -u * step, eng::Space::Self);
  TurnLooks(Patrolling ? RotY1 : RotY2);
}

// Gives the same position whether it is called before or after Update in a frame: once Update has
// walked, the position it saved beforehand is used, otherwise the current one still holds. With no
// resume time to report, movesOnAt is the current time.
TrapController::Standing TrapController::AsFrameBegan() const {
  Standing s;
  s.position = walkedInFrame_ == world().FrameCount() ? walkedFrom_ : gameObject().Position();
  s.walking = IsTrap;
  s.outward = Patrolling;
  s.movesOnAt = world().ResumeTimeOf(*this).value_or(Time());
  return s;
}

// Turns children 0 and 1 in world space and leaves the guard's own rotation alone, because Update
// translates along the guard's own axes and a turned guard would walk another way.
void TrapController::TurnLooks(const eng::Vec3& euler) {
  eng::GameObject self = gameObject();
  for (int k = 0; k < 2; ++k) {
    eng::Require(self.Child(k), "child " + std::to_string(k) + " of '" + self.Path() + "'")
        .SetEulerAngles(euler);
  }
}

void TrapController::OnTriggerEnter(eng::GameObject other) {
  // Deadly from the first frame on, also during the start delay.
  if (other.Name() != names::kHero) return;
  eng::Require(other.Get<Controll>(), "behaviour Controll on '" + other.Path() + "'")->Defeat();
}

eng::RoutineStep TrapController::start1::Step(TrapController& self) {
  if (stage == 0) {
    stage = 1;
    return eng::Wait(kStartDelay);
  }
  self.IsTrap = true;
  self.StartRoutine(Patrol{});
  return eng::Done();
}

eng::RoutineStep TrapController::Patrol::Step(TrapController& self) {
  switch (stage) {
    case 0:
      self.Patrolling = true;
      stage = 1;
      return eng::Wait(self.Interval);
    case 1:
      self.Patrolling = false;
      stage = 2;
      return eng::Wait(self.Interval);
    default:
      self.StartRoutine(Patrol{});
      return eng::Done();
  }
}

ROOKERY_BEHAVIOUR(TrapController);

}  // namespace game
