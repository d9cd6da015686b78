// Flat shapes and texts drawn over the scene in the picture's pixels (origin top
// left): the on-screen stick, the sound button and the host's dialogs.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace rookery::render {

struct OverlayItem {
  // A sprite shape ("quad", "circle", "ring", "panel", "speaker", "speaker_muted");
  // empty for a text.
  std::string shape;
  glm::vec2 centre{0.0f};
  glm::vec2 size{0.0f};  // shape size in pixels
  eng::Color colour{1.0f};
  std::string text;
  float textSize = 0.0f;  // line height in pixels
};

using Overlay = std::vector<OverlayItem>;

}  // namespace rookery::render
