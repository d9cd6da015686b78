#include "game/board/OnEnvironments.h"

#include "engine/World.h"

namespace game {

void OnEnvironments::Describe(eng::TypeInfo<OnEnvironments>& t) {
  t.Field("numDecor", &OnEnvironments::numDecor)
      .Field("decor1", &OnEnvironments::decor1)
      .Field("decor2", &OnEnvironments::decor2)
      .Field("decor3", &OnEnvironments::decor3)
      .Field("decor4", &OnEnvironments::decor4);
}

void OnEnvironments::Start() {
  if (numDecor == 0) return;
  const eng::GameObject holder = Holder();
  for (int k = 0; k < holder.ChildCount(); ++k) Decorate(holder.Child(k));
}

eng::GameObject OnEnvironments::Holder() const {
  // The last direct child named "Blocks" holds the floor; without one the
  // object's own children are the floor blocks.
  eng::GameObject self = gameObject();
  eng::GameObject holder = self;
  for (int k = 0; k < self.ChildCount(); ++k) {
    if (self.Child(k).Name() == "Blocks") holder = self.Child(k);
  }
  return holder;
}

const std::vector<std::string>* OnEnvironments::MaterialSet() const {
  switch (numDecor) {
    case 1:
      return &decor1;
    case 2:
      return &decor2;
    case 3:
      return &decor3;
    case 4:
      return &decor4;
    default:
      return nullptr;
  }
}

int OnEnvironments::DrawMaterialIndex() {
  // 0 with probability 5/6, 1 and 2 with 1/12 each.
  if (world().RandomRange(0, 2) == 0) return 0;
  if (world().RandomRange(0, 2) == 0) return 0;
  return world().RandomRange(0, 3);
}

void OnEnvironments::Decorate(eng::GameObject block) {
  const int quarter = world().RandomRange(0, 4);
  block.SetEulerAngles({-90, 90.0f * static_cast<float>(quarter), 0});
  const size_t g = static_cast<size_t>(DrawMaterialIndex());
  const std::vector<std::string>* set = MaterialSet();
  // A set shorter than the index drawn leaves the block's material as laid out.
  if (set && g < set->size()) block.Mesh().material = (*set)[g];
}

ROOKERY_BEHAVIOUR(OnEnvironments);

}  // namespace game
