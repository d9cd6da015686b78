// reference_window: the trivial GL ES program the desktop game's start-up time
// and memory are measured against (scripts/bench.sh). The game's window, with
// the same context and size, cleared to the sky's colour every frame; nothing else.
//
//   reference_window [--frames N] [--egl] [--triangle]
// N frames (default 60), then it closes. --egl makes the context with EGL, as
// the game does, instead of GLFW's default (GLX). --triangle also draws one triangle
// a frame with the smallest pair of shaders: what any program that draws at
// all pays a software driver (its shader compiler and code generator), the
// floor under the game's memory. With ROOKERY_REPORT_STARTUP set it prints
// when its first frame was drawn, as the game does.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "frontends/render/Gl.h"

namespace {

GLuint Shader(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// One triangle in one colour; its program stays bound.
void SetUpTriangle() {
  const GLuint program = glCreateProgram();
  glAttachShader(program, Shader(GL_VERTEX_SHADER,
                                 "#version 300 es\nlayout(location = 0) in vec2 p;\n"
                                 "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n"));
  glAttachShader(program, Shader(GL_FRAGMENT_SHADER,
                                 "#version 300 es\nprecision mediump float;\nout vec4 colour;\n"
                                 "void main() { colour = vec4(0.9, 0.8, 0.3, 1.0); }\n"));
  glLinkProgram(program);
  glUseProgram(program);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  int frames = 60;
  bool triangle = false, egl = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--triangle") == 0) {
      triangle = true;
    } else if (std::strcmp(argv[i], "--egl") == 0) {
      egl = true;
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
  GLFWwindow* window = glfwCreateWindow(540, 960, "Reference", nullptr, nullptr);
  if (!window) {
    std::cerr << "reference_window: cannot open a window with an OpenGL ES 3 context\n";
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  if (triangle) SetUpTriangle();
  for (int frame = 0; frame < frames && !glfwWindowShouldClose(window); ++frame) {
    glfwPollEvents();
    glClearColor(0.18f, 0.56f, 0.79f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (triangle) glDrawArrays(GL_TRIANGLES, 0, 3);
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
