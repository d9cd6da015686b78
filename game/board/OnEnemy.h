#pragma once
// An enemy on the board (tag "Enemy"). It counts itself in when the level
// starts, wears its level badge, shows one of its two looks (child 0 or
// child 1) and leaves the board when killed.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class OnEnemy : public eng::BehaviourOf<OnEnemy> {
 public:
  static constexpr const char* kTypeName = "OnEnemy";
  static void Describe(eng::TypeInfo<OnEnemy>& t);

  // Strength, compared with the hero's level: the hero beats an enemy whose
  // level is not above his own.
  int32_t level = 0;

  void Start() override;
  // Takes the enemy off the count and removes it; the caller has decided the fight.
  void Kill();

  // Whether an ordinary enemy at local x shows its first look (child 0): the
  // looks alternate from one board column to the next.
  static bool FirstLookAt(float localX);
  // Whether a boss ("Boss1", "Boss2") shows its first look in a level: every
  // tenth level shows the second.
  static bool BossFirstLookIn(int32_t levelNumber);

 private:
  void ShowLook(bool first);

  // Set by the first Kill, so that an enemy leaves the count only once.
  bool killed = false;
};

}  // namespace game
