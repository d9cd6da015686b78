// The interface system: interface buttons clicked by the pointer and scroll
// views dragged by it. A click is a press and a release on the same button
// without a drag in between; a button that is not interactable refuses it.
#include <cmath>

#include "engine/World.h"

namespace eng {
namespace {

constexpr float kDragThreshold = 12.0f;  // pixels before a press becomes a drag

}  // namespace

void World::RunInterface() {
  auto hitObject = [this]() -> const Object* {
    auto ray = ScreenPointToRay(input_.pointer);
    if (!ray) return nullptr;
    auto hit = Raycast(*ray);
    return hit ? Get(hit->object.Id()) : nullptr;
  };
  // The nearest object, from `o` up through its parents, that has the component.
  auto upTo = [this](const Object* o, auto has) -> const Object* {
    while (o && !has(*o)) o = Get(o->parent);
    return o;
  };
  auto isButton = [](const Object& o) { return o.button.has_value(); };
  auto isScroll = [](const Object& o) { return o.scroll.has_value(); };

  if (input_.pointerDown) {
    const Object* hit = hitObject();
    const Object* button = upTo(hit, isButton);
    const Object* scroll = upTo(hit, isScroll);
    pressedButton_ = button ? button->self : ObjectId{};
    dragScroll_ = scroll ? scroll->self : ObjectId{};
    pressStart_ = lastPointer_ = input_.pointer;
    dragging_ = false;
  }
  if (input_.pointerHeld && dragScroll_) {
    if (!dragging_ && glm::length(input_.pointer - pressStart_) > kDragThreshold) dragging_ = true;
    Object* view = Get(dragScroll_);
    if (dragging_ && view) {
      if (Object* content = Get(view->scroll->content)) {
        const float dy = input_.pointer.y - lastPointer_.y;
        float y = content->localPosition.y - dy * view->scroll->unitsPerPixel;
        y = std::fmax(view->scroll->minY, std::fmin(view->scroll->maxY, y));
        content->localPosition.y = y;
        MarkDirty(*content);
      }
    }
    lastPointer_ = input_.pointer;
  }
  if (input_.pointerUp) {
    const ObjectId pressed = pressedButton_;
    pressedButton_ = {};
    dragScroll_ = {};
    if (!pressed || dragging_) return;
    const Object* button = upTo(hitObject(), isButton);
    if (!button || button->self != pressed) return;
    Invoke(button->button->interactable ? button->button->onClick : button->button->onRefused);
  }
}

}  // namespace eng
