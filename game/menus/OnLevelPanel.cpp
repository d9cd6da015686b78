#include "game/menus/OnLevelPanel.h"

#include <string>

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/scene/SceneServices.h"

namespace game {

void OnLevelPanel::Describe(eng::TypeInfo<OnLevelPanel>& t) {
  t.Field("level", &OnLevelPanel::level)
      .Field("circle", &OnLevelPanel::circle)
      .Field("circleText", &OnLevelPanel::circleText)
      .Field("line", &OnLevelPanel::line)
      .Field("curLevel", &OnLevelPanel::curLevel);
}

// Single-precision division by 5.001, not 5, so that a level that ends a
// group (5, 10, ...) still belongs to it.
int32_t OnLevelPanel::Group(int32_t level) {
  return static_cast<int32_t>(static_cast<float>(level) / 5.001f) * 5;
}

void OnLevelPanel::Start() {
  level = LevelManagerOf(world()).level;
  // A custom level (number 0) belongs to no group of the game's levels.
  if (level < 1) {
    gameObject().SetActive(false);
    return;
  }
  const int32_t group = Group(level);
  for (size_t k = 0; k < 5; ++k) {
    circleText.at(k).Text3D().text = std::to_string(group + static_cast<int32_t>(k) + 1);
    circle.at(k).Sprite().color = kGroup;
  }
  const int32_t p = level - group - 1;
  line.SetLocalScale(eng::Vec3(0.25f * static_cast<float>(p), 1, 1));
  for (int32_t k = 0; k < p; ++k) circle.at(k).Sprite().color = kPassed;
  eng::GameObject current = circle.at(p);
  current.Sprite().color = kCurrent;
  curLevel.SetPosition(current.Position());
}

ROOKERY_BEHAVIOUR(OnLevelPanel);

}  // namespace game
