/*
 * Places the active children in reading order from a tally of those placed so far, and does so
 * again in Update when the child count differs from the one last seen.
 */
#include "game/menus/GridLayout.h"

#include <algorithm>

#include "engine/World.h"

namespace game {

void GridLayout::Describe(eng::TypeInfo<GridLayout>& t) {
  t.Field("columns", &GridLayout::columns)
      .Field("origin", &GridLayout::origin)
      .Field("spacing", &GridLayout::spacing);
}

void GridLayout::Update() {
  eng::GameObject self = gameObject();
  const int count = self.ChildCount();
  if (count == laidOut_) return;
  laidOut_ = count;
  const int perRow = std::max(1, static_cast<int>(columns));
  int placed = 0;
  for (int k = 0; k < count; ++k) {
    eng::GameObject child = self.Child(k);
    if (!child.ActiveSelf()) continue;
    // With 4 columns the sixth active child has `placed` 5, so row 1 and column 1: one pitch right
    // of the origin and one below it. Inactive children leave no gap.
    const int row = placed / perRow;
    const int column = placed % perRow;
    child.SetLocalPosition(eng::Vec3(origin.x + static_cast<float>(column) * spacing.x,
                                     origin.y - static_cast<float>(row) * spacing.y,
                                     child.LocalPosition().z));
    ++placed;
  }
}

ROOKERY_BEHAVIOUR(GridLayout);

}  // namespace game
