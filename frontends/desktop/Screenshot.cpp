/*
 * Reads the framebuffer back as four bytes a pixel, writes it as a PNG and throws when the write
 * fails.
 */
#include "Screenshot.h"

#include <stdexcept>
#include <vector>

#include "frontends/render/Gl.h"
#include "stb_image_write.h"

namespace rookery::frontend {

void SaveFramebuffer(const std::string& path, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // glReadPixels delivers the bottom row first, while a PNG starts at the top.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
    throw std::runtime_error(path + ": cannot write");
  }
}

}  // namespace rookery::frontend
