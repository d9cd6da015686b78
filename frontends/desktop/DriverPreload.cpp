#include "frontends/desktop/DriverPreload.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <malloc.h>

#include <stdexcept>

#include "frontends/render/Gl.h"
#include "frontends/render/Shaders.h"

namespace rookery::desktop {
namespace {

// A display without a window system (Mesa's surfaceless platform) loads the
// same driver as the window's without a second connection to the X server.
// Where it is missing, nothing is loaded ahead and GLFW loads it as before.
EGLDisplay OpenDriver() {
  const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return EGL_NO_DISPLAY;
  return display;
}

// A GL ES 3 context current on this thread without a surface; none where the
// display cannot make one.
EGLContext MakeContext(EGLDisplay display) {
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
    return EGL_NO_CONTEXT;
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) return EGL_NO_CONTEXT;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    eglDestroyContext(display, context);
    return EGL_NO_CONTEXT;
  }
  return context;
}

// One triangle drawn into a pixel with the smallest shaders. What a driver
// sets up once for the whole process on its first compile and draw (a shader
// compiler's built-in functions, a code generator's tables) is then ready
// when the game's renderer compiles its programs and draws its first frame.
// True when it was drawn without a GL error.
bool DrawOnce() {
  GLuint program = 0;
  try {
    program = render::LinkProgram(
        "#version 300 es\nvoid main() {\n"
        "  gl_Position = vec4(float(gl_VertexID % 2) * 4.0 - 1.0,\n"
        "                     float(gl_VertexID / 2) * 4.0 - 1.0, 0.0, 1.0);\n"
        "}\n",
        "#version 300 es\nprecision mediump float;\nout vec4 colour;\n"
        "void main() { colour = vec4(1.0); }\n",
        "warm-up");
  } catch (const std::runtime_error&) {
    return false;  // a driver that cannot compile this is no use ahead of time
  }
  GLuint colour = 0, framebuffer = 0;
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glViewport(0, 0, 1, 1);
  glUseProgram(program);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glFinish();
  glDeleteProgram(program);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &colour);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace

DriverPreload::DriverPreload()
    : worker_([this, letGo = letGo_.get_future()] {
        EGLDisplay display = OpenDriver();
        EGLContext context = display == EGL_NO_DISPLAY ? EGL_NO_CONTEXT : MakeContext(display);
        if (context != EGL_NO_CONTEXT) warmedUp_ = DrawOnce();
        ready_.set_value();
        // While the context lives, what the driver shares between its contexts
        // stays set up for the game's renderer to take over.
        letGo.wait();
        if (context != EGL_NO_CONTEXT) {
          eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
          eglDestroyContext(display, context);
        }
        if (display != EGL_NO_DISPLAY) eglTerminate(display);
        // What this thread allocated (the shader compiler's tables among it)
        // was kept for it in an arena of its own; given back to the system,
        // the game's peak memory stays what it was without the warm-up.
        malloc_trim(0);
      }) {}

void DriverPreload::Wait() { readyFuture_.wait(); }

void DriverPreload::Release() {
  if (released_) return;
  letGo_.set_value();
  released_ = true;
}

DriverPreload::~DriverPreload() {
  Release();
  worker_.join();
}

}  // namespace rookery::desktop
