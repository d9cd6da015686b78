// The size the game's window opens at before a kept place is restored: upright
// 9:16, 960 pixels tall, or 85% of the primary monitor's height where that is
// less. The reference window (ReferenceWindow.cpp) opens at the same size, so
// that their framebuffers take alike memory in the benchmark that sets them
// side by side.
#pragma once

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

namespace rookery::desktop {

struct WindowSize {
  int width = 540, height = 960;
};

// Needs GLFW initialised.
inline WindowSize OpeningWindowSize() {
  int height = 960;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
    if (const GLFWvidmode* mode = glfwGetVideoMode(monitor))
      height = std::min(height, mode->height * 85 / 100);
  }
  return {height * 9 / 16, height};
}

}  // namespace rookery::desktop
