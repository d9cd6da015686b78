// reference_window: the trivial GL ES program the desktop game's start-up time
// and memory are measured against (scripts/bench.sh). The game's window, with
// the same context and size (OpeningWindowSize), cleared to the sky's colour
// every frame; nothing else.
//
//   reference_window [--frames N] [--egl] [--mesh] [--stats]
// N frames (default 60), then it closes. --egl makes the context with EGL, as
// the game does, instead of GLFW's default (GLX). --mesh also draws one lit
// mesh a frame (SetUpMesh). --stats prints after the last frame what its
// memory is made of, in the game's words (DescribeMemory). With
// ROOKERY_REPORT_STARTUP set it prints when its first frame was drawn, as the
// game does.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "frontends/desktop/MallocSettings.h"
#include "frontends/desktop/MemoryReport.h"
#include "frontends/desktop/WindowSize.h"
#include "frontends/render/Gl.h"
#include "frontends/render/Shaders.h"

namespace {

// One lit mesh, a cube turned towards the eye, with one program that lights
// its faces from one direction: what any 3D program pays a software driver
// (its shader compiler and code generator, a depth-tested draw), the floor
// under the game's memory. Its program and buffer stay bound. Returns the
// buffer's bytes.
size_t SetUpMesh() {
  // A reference that draws nothing would measure too little: a program that
  // does not build throws.
  const GLuint program = rookery::render::LinkProgram(
      "#version 300 es\nlayout(location = 0) in vec3 p;\n"
      "layout(location = 1) in vec3 n;\nout vec3 normal;\n"
      "const mat3 turn = mat3(0.71, -0.41, 0.58, 0.0, 0.82, 0.58, -0.71, -0.41, 0.58);\n"
      "void main() { normal = turn * n; vec3 q = turn * p * 0.5;\n"
      "  gl_Position = vec4(q.x, q.y * 0.5625, q.z * 0.5, 1.0); }\n",
      "#version 300 es\nprecision mediump float;\nin vec3 normal;\n"
      "out vec4 colour;\nuniform vec3 light;\n"
      "void main() { float lit = 0.3 + 0.7 * max(dot(normalize(normal), light), 0.0);\n"
      "  colour = vec4(vec3(0.9, 0.8, 0.3) * lit, 1.0); }\n",
      "reference mesh");
  glUseProgram(program);
  glUniform3f(glGetUniformLocation(program, "light"), 0.27f, 0.8f, 0.53f);
  // Six faces of two triangles, each corner its position and the face's normal.
  std::vector<float> corners;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0f, 1.0f}) {
      float n[3] = {0, 0, 0};
      n[axis] = side;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (const auto& [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}) {
        float p[3];
        p[axis] = side;
        p[u] = static_cast<float>(a);
        p[v] = static_cast<float>(b) * side;
        corners.insert(corners.end(), {p[0], p[1], p[2], n[0], n[1], n[2]});
      }
    }
  }
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
               corners.data(), GL_STATIC_DRAW);
  for (GLuint attribute = 0; attribute < 2; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(attribute * 3 * sizeof(float)));
  }
  glEnable(GL_DEPTH_TEST);
  return corners.size() * sizeof(float);
}

}  // namespace

int main(int argc, char** argv) {
  rookery::desktop::ApplyMallocSettings();
  const auto started = std::chrono::steady_clock::now();
  int frames = 60;
  bool mesh = false, egl = false, stats = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mesh") == 0) {
      mesh = true;
    } else if (std::strcmp(argv[i], "--egl") == 0) {
      egl = true;
    } else if (std::strcmp(argv[i], "--stats") == 0) {
      stats = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    }
  }
  if (!glfwInit()) {
    std::cerr << "reference_window: cannot initialise GLFW (no display?)\n";
    return 1;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  if (egl) glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  const rookery::desktop::WindowSize size = rookery::desktop::OpeningWindowSize();
  GLFWwindow* window = glfwCreateWindow(size.width, size.height, "Reference", nullptr, nullptr);
  if (!window) {
    std::cerr << "reference_window: cannot open a window with an OpenGL ES 3 context\n";
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  const size_t glBytes = mesh ? SetUpMesh() : 0;
  for (int frame = 0; frame < frames && !glfwWindowShouldClose(window); ++frame) {
    glfwPollEvents();
    glClearColor(0.18f, 0.56f, 0.79f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (mesh) glDrawArrays(GL_TRIANGLES, 0, 36);
    if (frame == 0 && std::getenv("ROOKERY_REPORT_STARTUP")) {
      glFinish();
      const std::chrono::duration<double, std::milli> spent =
          std::chrono::steady_clock::now() - started;
      std::cout << "first frame after " << spent.count() << " ms\n";
    }
    glfwSwapBuffers(window);
  }
  if (stats) std::cout << rookery::desktop::DescribeMemory(glBytes) << "\n";
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
