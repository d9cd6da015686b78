// Opening the GL driver ahead of the window. Most of a GL program's start is
// spent in two waits one after the other: the X server's answers while GLFW
// sets up (keyboard map, screens, input devices) and loading the driver when
// the first context is made (a software driver brings its whole compiler, tens
// of megabytes to map and relocate). A worker opens the driver on a display
// of its own while GLFW talks to the X server, so the window's context finds
// it loaded. Nothing of that display is used after; it is let go once the
// window's context exists.
#pragma once

#include <thread>

namespace rookery::desktop {

class DriverPreload {
 public:
  DriverPreload();
  // Lets the worker's display go (waiting for it first): call once the
  // window's context is made, else the driver may be unloaded between.
  ~DriverPreload();
  DriverPreload(const DriverPreload&) = delete;
  DriverPreload& operator=(const DriverPreload&) = delete;

 private:
  void* display_ = nullptr;  // the worker's EGLDisplay; none where EGL failed
  std::thread worker_;
};

}  // namespace rookery::desktop
