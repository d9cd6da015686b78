#pragma once
// A patrolling guard: after a half-second start delay it walks back and forth
// along one board direction, one leg every Interval seconds, for the whole
// level. Touching the hero loses the level, in every state.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class TrapController : public eng::BehaviourOf<TrapController> {
 public:
  static constexpr const char* kTypeName = "TrapController";
  static void Describe(eng::TypeInfo<TrapController>& t);

  enum Direction : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

  static constexpr float kSpeed = 20;         // world units a second
  static constexpr float kStartDelay = 0.5f;  // seconds before the first leg

  // Length of one leg in seconds.
  float Interval = 0;
  // Direction of the outward leg.
  Direction MoveDirection = Top;
  // True on the outward leg, false on the way back.
  bool Patrolling = false;
  // World rotations of the looks on the outward and the return leg.
  eng::Vec3 RotY1{0};
  eng::Vec3 RotY2{0};
  // False until the start delay is over.
  bool IsTrap = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::GameObject other) override;

  // The guard as the frame now running began, its walk in this frame taken
  // back: where the hint's timeline of the guard starts.
  struct Standing {
    eng::Vec3 position{0};
    bool walking = false;  // IsTrap
    bool outward = false;  // Patrolling
    double movesOnAt = 0;  // game time from which its routine takes its next step
  };
  Standing AsFrameBegan() const;

  // Unit vector of the outward leg in the guard's own axes; zero for an
  // unknown direction.
  static eng::Vec3 Heading(Direction d);

  // Start delay: waits, then arms the guard and starts the patrol.
  struct start1 {
    using Owner = TrapController;
    int stage = 0;
    eng::RoutineStep Step(TrapController& self);
  };
  // One out-and-back cycle, which then starts the next.
  struct Patrol {
    using Owner = TrapController;
    int stage = 0;
    eng::RoutineStep Step(TrapController& self);
  };

 private:
  void TurnLooks(const eng::Vec3& euler);

  uint64_t walkedInFrame_ = 0;
  eng::Vec3 walkedFrom_{0};
};

}  // namespace game
