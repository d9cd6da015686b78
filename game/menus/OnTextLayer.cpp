#include "game/menus/OnTextLayer.h"

#include "engine/World.h"

namespace game {

void OnTextLayer::Describe(eng::TypeInfo<OnTextLayer>& t) { t.Field("Order", &OnTextLayer::Order); }

// Our 3D texts are text components rather than meshes, so the order goes to
// whichever of the two the object draws with; an object with neither stops here.
void OnTextLayer::Start() {
  if (Order == 0) Order = 500;
  eng::GameObject self = gameObject();
  if (self.HasTextMesh()) self.Text3D().sortingOrder = Order;
  if (self.HasMesh() || !self.HasTextMesh()) self.Mesh().sortingOrder = Order;
}

ROOKERY_BEHAVIOUR(OnTextLayer);

}  // namespace game
