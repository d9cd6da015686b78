#pragma once
// The effects object "SystemObject": spawns numbered effect templates (hits,
// falls, level badges, the in-level panels, the end-of-level effect).
#include <vector>

#include "engine/TypeInfo.h"

namespace game {

class OnSystemObject : public eng::BehaviourOf<OnSystemObject> {
 public:
  static constexpr const char* kTypeName = "OnSystemObject";
  static void Describe(eng::TypeInfo<OnSystemObject>& t);

  // Effect indices used by the game.
  static constexpr int kEnemyHit1 = 1;
  static constexpr int kEnemyHit2 = 2;
  static constexpr int kDefeatEffect = 4;
  static constexpr int kFall = 5;
  static constexpr int kBadge = 6;
  static constexpr int kSword = 7;
  static constexpr int kMenuPanel = 8;
  static constexpr int kInfoPanel = 9;
  static constexpr int kEndLevel = 10;

  std::vector<eng::GameObject> effect;  // at least 11 templates

  // Puts the countdown display "levelTimerObject" on the screen, in the top bar.
  void Awake() override;

  // A copy of effect `num` at `pos`, with the template's rotation, at the top of the scene.
  void DoEffect(int num, const eng::Vec3& pos);
  // Replaces the badge "<name>Stars" of `go` by a new one for `level`.
  void SetStarsOnPlayer(eng::GameObject go, int level);
  // Effect 10 as a child of the main camera.
  void EndLevelEffect();
  // Effect `num` (8 or 9) as a child of "GUI".
  void ShowMenu(int num);

 private:
  eng::GameObject Template(int num) const;
  // With calm motion (AccessSettings) a spawned effect shows none of its animated parts.
  void Calm(eng::GameObject effect);
};

}  // namespace game
