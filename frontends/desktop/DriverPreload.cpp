#include "frontends/desktop/DriverPreload.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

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

}  // namespace

DriverPreload::DriverPreload() : worker_([this] { display_ = OpenDriver(); }) {}

DriverPreload::~DriverPreload() {
  worker_.join();
  if (display_ != EGL_NO_DISPLAY) eglTerminate(static_cast<EGLDisplay>(display_));
}

}  // namespace rookery::desktop
