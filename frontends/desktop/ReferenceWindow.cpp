// reference_window: the trivial GL ES program the desktop game's start-up time
// and memory are measured against (scripts/bench.sh). The game's window, with
// the same context and size, cleared to the sky's colour every frame; nothing else.
//
//   reference_window [--frames N]    N frames (default 60), then it closes
// With ROOKERY_REPORT_STARTUP set it prints when its first frame was drawn, as
// the game does.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "frontends/render/Gl.h"

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const int frames = argc == 3 && std::strcmp(argv[1], "--frames") == 0 ? std::atoi(argv[2]) : 60;
  if (!glfwInit()) {
    std::cerr << "reference_window: cannot initialise GLFW (no display?)\n";
    return 1;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  GLFWwindow* window = glfwCreateWindow(540, 960, "Reference", nullptr, nullptr);
  if (!window) {
    std::cerr << "reference_window: cannot open a window with an OpenGL ES 3 context\n";
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  for (int frame = 0; frame < frames && !glfwWindowShouldClose(window); ++frame) {
    glfwPollEvents();
    glClearColor(0.18f, 0.56f, 0.79f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame == 0 && std::getenv("ROOKERY_REPORT_STARTUP")) {
      glFinish();
      const std::chrono::duration<double, std::milli> spent =
          std::chrono::steady_clock::now() - started;
      std::cout << "first frame after " << spent.count() << " ms\n";
    }
    glfwSwapBuffers(window);
  }
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
