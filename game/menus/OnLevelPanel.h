#pragma once
// The level progress panel of a level scene: five numbered circles for the
// group of five levels that holds the current one, a bar along the group and
// a marker on the current level.
#include <cstdint>
#include <vector>

#include "engine/TypeInfo.h"

namespace game {

class OnLevelPanel : public eng::BehaviourOf<OnLevelPanel> {
 public:
  static constexpr const char* kTypeName = "OnLevelPanel";
  static void Describe(eng::TypeInfo<OnLevelPanel>& t);

  static constexpr eng::Color kGroup{0.15f, 0.61f, 0.88f, 1};
  static constexpr eng::Color kPassed{0.75f, 0.91f, 1, 1};
  static constexpr eng::Color kCurrent{1, 1, 1, 1};

  int32_t level = 0;                        // copied from the level manager
  std::vector<eng::GameObject> circle;      // five circles with sprites
  std::vector<eng::GameObject> circleText;  // five numbers under them
  eng::GameObject line;                     // the bar, scaled along its local X
  eng::GameObject curLevel;                 // marker on the current level's circle

  // The first level number of the group holding `level` minus one: 5 for 6..10.
  static int32_t Group(int32_t level);

  void Start() override;
};

}  // namespace game
