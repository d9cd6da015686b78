#pragma once
// Lays out the active children of its object in a grid, left to right and
// top to bottom, whenever their number changes (the level select's buttons are
// spawned into "Content" when the scene starts). Each child keeps its own Z.
#include <cstdint>

#include "engine/TypeInfo.h"

namespace game {

class GridLayout : public eng::BehaviourOf<GridLayout> {
 public:
  static constexpr const char* kTypeName = "GridLayout";
  static void Describe(eng::TypeInfo<GridLayout>& t);

  int32_t columns = 4;
  eng::Vec3 origin{0};         // local position of the first cell
  eng::Vec3 spacing{1, 1, 0};  // x: column pitch, y: row pitch (rows go down)

  void Update() override;

 private:
  int laidOut_ = -1;  // how many children the last layout placed
};

}  // namespace game
