#pragma once
// Input for one frame: the primary pointer (first touch or left mouse button)
// in screen pixels, origin at the top left, the on-screen stick's axes, and a
// key pressed for a game that asked for one.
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
  // The key that went down this frame, by the name the front-end gives it
  // ("A", "Up", "Enter"); empty when none. Front-ends fill it only while the
  // game waits for a key to bind; every other key press they play themselves.
  std::string keyPressed;

  float Axis(const std::string& name) const {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
  }
  // Clears the edge flags; called by the world at the end of each frame.
  void EndFrame() {
    pointerDown = pointerUp = false;
    keyPressed.clear();
  }
};

}  // namespace eng
