// Opening the GL driver ahead of the window. Most of a GL program's start is
// spent in waits one after the other: the X server's answers while GLFW sets
// up (keyboard map, screens, input devices), loading the driver when the first
// context is made (a software driver brings its whole compiler, tens of
// megabytes to map and relocate), and what the driver sets up once on its
// first compile and draw (a shader compiler's built-in functions, a code
// generator's tables). A worker does the last two on a display of its own,
// drawing one triangle offscreen, while GLFW talks to the X server; the
// window's context and the renderer find them done. Nothing else of that
// display is used; it is let go once the renderer is made.
#pragma once

#include <future>
#include <thread>

namespace rookery::desktop {

class DriverPreload {
 public:
  DriverPreload();
  // Lets the worker's display go first (see Release).
  ~DriverPreload();
  DriverPreload(const DriverPreload&) = delete;
  DriverPreload& operator=(const DriverPreload&) = delete;

  // Waits for the driver to be opened and warmed up.
  void Wait();
  // After Wait: whether the triangle was drawn (false where this EGL has no
  // display or context without a window; the start then goes as without).
  bool WarmedUp() const { return warmedUp_; }
  // Once the game's renderer is made: the worker lets its display go
  // meanwhile (what it had set up is the renderer's context's now). Before
  // that, it would be undone.
  void Release();

 private:
  std::promise<void> ready_, letGo_;
  std::future<void> readyFuture_ = ready_.get_future();
  bool released_ = false;
  bool warmedUp_ = false;  // written by the worker before ready_
  std::thread worker_;     // last: it uses the members above
};

}  // namespace rookery::desktop
