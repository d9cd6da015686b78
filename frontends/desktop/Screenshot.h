// Saves what the current GL framebuffer shows as a PNG (for --screenshot).
#pragma once

#include <string>

namespace rookery::frontend {

void SaveFramebuffer(const std::string& path, int width, int height);

}  // namespace rookery::frontend
