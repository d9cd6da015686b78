#pragma once
// The picture of a barrel that rolls off the board's edge: its fallen pose
// would leave it hanging beside the board at the height of a filled pit, so
// its body drops from where it rolled out into the water and goes. On the
// body under the barrel's model; the barrel's rules, and its collider, stay
// where the fall leaves them. A barrel fallen into a pit on the board keeps
// its body in the pit, which it fills.
#include "engine/TypeInfo.h"

namespace game {

class RollController;

class BarrelDrop : public eng::BehaviourOf<BarrelDrop> {
 public:
  static constexpr const char* kTypeName = "BarrelDrop";
  static void Describe(eng::TypeInfo<BarrelDrop>& t);

  static constexpr float kGravity = 60;  // world units a second squared
  static constexpr float kGone = -14;    // the body's height under the water where it goes

  void Update() override;

 private:
  // Whether the barrel's cell lies outside the board's columns and rows.
  bool OffTheBoard(const eng::Vec3& at) const;

  bool fallen_ = false, off_ = false;
  float falling_ = 0;  // seconds since the fall
};

}  // namespace game
