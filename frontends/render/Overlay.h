// Flat shapes and texts drawn over the scene in the picture's pixels (origin top
// left): the on-screen stick and the placeholder advert.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace rookery::render {

struct OverlayItem {
  std::string shape;  // a sprite shape ("quad", "circle", "ring", "panel"); empty for a text
  glm::vec2 centre{0.0f};
  glm::vec2 size{0.0f};  // shape size in pixels
  eng::Color colour{1.0f};
  std::string text;
  float textSize = 0.0f;  // line height in pixels
};

using Overlay = std::vector<OverlayItem>;

}  // namespace rookery::render
