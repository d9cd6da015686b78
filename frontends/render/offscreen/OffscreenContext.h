// A GL ES 3 context without a window (EGL, Mesa's surfaceless platform or any
// pbuffer-capable display) drawing into a framebuffer object, for snapshots and
// render tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rookery::render {

class OffscreenContext {
 public:
  // Throws std::runtime_error when no EGL display offers a GL ES 3 context.
  OffscreenContext(int width, int height);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The framebuffer's pixels, RGBA, top row first.
  std::vector<uint8_t> ReadPixels() const;
  void SavePng(const std::string& path) const;

 private:
  struct Egl;
  std::unique_ptr<Egl> egl_;
  int width_, height_;
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace rookery::render
