/*
 * Opens an EGL display, makes a GL ES 3 context current and directs drawing into a framebuffer
 * object of the requested size. The constructor leaves that framebuffer bound, and ReadPixels
 * reads whichever framebuffer is bound, so code that binds another must restore this one before a
 * picture is taken. SavePng passes the pixels from ReadPixels to stb_image_write. The context must
 * be current on the calling thread for reading and for destruction, because both make GL calls.
 */
#include "OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <stdexcept>

#include "frontends/render/Gl.h"
#include "stb_image_write.h"

namespace rookery::render {

// Defined here so that the header needs no EGL includes. The class's destructor must stay in this
// file too, since unique_ptr needs the complete type to delete it.
struct OffscreenContext::Egl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

// Mesa's surfaceless platform needs no X server; fall back to the default display.
EGLDisplay OpenDisplay() {
  // The entry point belongs to an EGL extension, so it is looked up at run time. If it is absent,
  // or its display does not initialise, the default display is tried; either way the display
  // returned is already initialised.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay) {
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  }
  EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
  throw std::runtime_error("offscreen rendering: no EGL display");
}

}  // namespace

OffscreenContext::OffscreenContext(int width, int height)
    : egl_(std::make_unique<Egl>()), width_(width), height_(height) {
  egl_->display = OpenDisplay();
  // No colour or depth sizes are requested here, since the picture goes into the renderbuffers
  // created below.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(egl_->display, configAttributes, &config, 1, &count) || count == 0) {
    throw std::runtime_error("offscreen rendering: no GL ES 3 configuration");
  }
  // eglCreateContext makes a context for the currently bound API, so this call has to come before
  // it.
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  egl_->context = eglCreateContext(egl_->display, config, EGL_NO_CONTEXT, contextAttributes);
  if (egl_->context == EGL_NO_CONTEXT)
    throw std::runtime_error("offscreen rendering: no GL ES 3 context");
  // The 1 x 1 surface exists just to make the context current; the picture's size comes from the
  // renderbuffers.
  const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
  egl_->surface = eglCreatePbufferSurface(egl_->display, config, surfaceAttributes);
  if (!eglMakeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context)) {
    throw std::runtime_error("offscreen rendering: cannot make the context current");
  }
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("offscreen rendering: incomplete framebuffer");
  }
}

OffscreenContext::~OffscreenContext() {
  // GL names can be deleted only while their context is current, so they go first; then the
  // context is released, and the surface, context and display follow.
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteFramebuffers(1, &framebuffer_);
  eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (egl_->surface != EGL_NO_SURFACE) eglDestroySurface(egl_->display, egl_->surface);
  eglDestroyContext(egl_->display, egl_->context);
  eglTerminate(egl_->display);
}

std::vector<uint8_t> OffscreenContext::ReadPixels() const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<uint8_t> flipped(pixels.size());
  const size_t row = static_cast<size_t>(width_) * 4;
  // GL returns the bottom row first, so the rows are copied in reverse order: with a height of 4,
  // row 0 goes to row 3.
  for (int y = 0; y < height_; ++y) {
    std::copy_n(pixels.begin() + static_cast<long>(y * row), row,
                flipped.begin() + static_cast<long>((height_ - 1 - y) * row));
  }
  return flipped;
}

void OffscreenContext::SavePng(const std::string& path) const {
  const std::vector<uint8_t> pixels = ReadPixels();
  // stb_image_write returns 0 on failure, for example when the path cannot be opened, and that
  // becomes an exception.
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels.data(), width_ * 4)) {
    throw std::runtime_error(path + ": cannot write");
  }
}

}  // namespace rookery::render
