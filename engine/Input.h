#pragma once
// Input for one frame: the primary pointer (first touch or left mouse button)
// in screen pixels, origin at the top left, and the on-screen stick's axes.
#include <map>
#include <string>

#include "engine/Math.h"

namespace eng {

struct Input {
  bool pointerHeld = false;
  bool pointerDown = false;  // went down this frame
  bool pointerUp = false;    // went up this frame
  Vec2 pointer{0};
  Vec2 screenSize{1080, 1920};
  std::map<std::string, float> axes{{"Horizontal", 0.0f}, {"Vertical", 0.0f}};

  float Axis(const std::string& name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
  }
  // Clears the edge flags; called by the world at the end of each frame.
  void EndFrame() { pointerDown = pointerUp = false; }
};

}  // namespace eng
