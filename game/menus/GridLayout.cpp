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
    const int row = placed / perRow;
    const int column = placed % perRow;
    const float z = child.LocalPosition().z;
    child.SetLocalPosition(origin + eng::Vec3(column * spacing.x, -row * spacing.y, 0) +
                           eng::Vec3(0, 0, z - origin.z));
    ++placed;
  }
}

ROOKERY_BEHAVIOUR(GridLayout);

}  // namespace game
