#include "StillLayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace rookery::render {
namespace {

GLuint MakeRenderbuffer(GLenum format, glm::ivec2 size) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  return buffer;
}

bool Overlap(const glm::ivec4& a, const glm::ivec4& b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

glm::ivec4 Join(const glm::ivec4& a, const glm::ivec4& b) {
  const glm::ivec2 low = glm::min(glm::ivec2(a), glm::ivec2(b));
  const glm::ivec2 high =
      glm::max(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
  return {low, high - low};
}

// Copies the rectangles of the bound read framebuffer's colour and depth to
// the bound draw framebuffer's.
void CopyRectangles(const std::vector<glm::ivec4>& rectangles) {
  // A copy each: a software renderer copies memory for each alone, but would
  // draw the two together.
  for (const GLbitfield buffer : {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT}) {
    for (const glm::ivec4& r : rectangles)
      glBlitFramebuffer(r.x, r.y, r.x + r.z, r.y + r.w, r.x, r.y, r.x + r.z, r.y + r.w, buffer,
                        GL_NEAREST);
  }
}

}  // namespace

bool DrawsOnTheCpu(const std::string& renderer) {
  std::string name;
  for (const char c : renderer)
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* software : {"llvmpipe", "softpipe"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

std::vector<glm::ivec4> PixelRectangles(const std::vector<ScreenBox>& boxes, glm::ivec2 size) {
  std::vector<glm::ivec4> rectangles;
  const glm::vec2 scale = 0.5f * glm::vec2(size);
  for (const ScreenBox& box : boxes) {
    const glm::ivec2 low =
        glm::clamp(glm::ivec2(glm::floor((glm::vec2(box) + 1.0f) * scale)), glm::ivec2(0), size);
    const glm::ivec2 high = glm::clamp(
        glm::ivec2(glm::ceil((glm::vec2(box.z, box.w) + 1.0f) * scale)), glm::ivec2(0), size);
    if (high.x > low.x && high.y > low.y) rectangles.emplace_back(low, high - low);
  }
  // Joined until none overlaps another, so no pixel is copied twice.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rectangles.size() && !joined; ++i) {
      for (size_t j = i + 1; j < rectangles.size(); ++j) {
        if (!Overlap(rectangles[i], rectangles[j])) continue;
        rectangles[i] = Join(rectangles[i], rectangles[j]);
        rectangles.erase(rectangles.begin() + static_cast<long>(j));
        joined = true;
        break;
      }
    }
  }
  return rectangles;
}

StillLayer::~StillLayer() { Release(); }

StillLayer::Buffers StillLayer::Make(glm::ivec2 size) {
  Buffers b;
  b.colour = MakeRenderbuffer(GL_RGBA8, size);
  b.depth = MakeRenderbuffer(GL_DEPTH_COMPONENT24, size);
  glGenFramebuffers(1, &b.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the still layer's framebuffer is incomplete");
  return b;
}

void StillLayer::Release(Buffers& b) {
  if (b.framebuffer) glDeleteFramebuffers(1, &b.framebuffer);
  if (b.colour) glDeleteRenderbuffers(1, &b.colour);
  if (b.depth) glDeleteRenderbuffers(1, &b.depth);
  b = {};
}

void StillLayer::Release() {
  Release(layer_);
  Release(work_);
  made_ = glm::ivec2(0);
  holds_ = workKnown_ = false;
}

bool StillLayer::Suits(GLuint framebuffer) {
  if (framebuffer != checked_ || !checkedKnown_) {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    suits_ = samples == 0;
    checked_ = framebuffer;
    checkedKnown_ = true;
  }
  return suits_ && !refused_;
}

StillLayer::Use StillLayer::Plan(Key key) {
  if (holds_ && key == shown_) return last_ = Use::PutBack;
  // A change after frames that kept the layer (a piece set moving, a marker
  // shown) is most likely followed by frames alike again: the layer is remade
  // at once. Changes frame after frame are drawn whole until one holds.
  const bool settled = key == previous_ || last_ == Use::PutBack;
  previous_ = std::move(key);
  if (!settled) return last_ = Use::Whole;
  shown_ = previous_;
  return last_ = Use::Remake;
}

void StillLayer::BeginRemake() {
  const glm::ivec2 size = shown_.size;
  if (size != made_) {
    Release();
    layer_ = Make(size);
    work_ = Make(size);
    made_ = size;
    copied_ = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, layer_.framebuffer);
  holds_ = true;
  workKnown_ = false;
}

void StillLayer::BeginOver(const std::vector<ScreenBox>& over) {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, work_.framebuffer);
  CopyRectangles(workKnown_ ? drawnOver_ : std::vector<glm::ivec4>{{0, 0, made_.x, made_.y}});
  drawnOver_ = PixelRectangles(over, made_);
  workKnown_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, work_.framebuffer);
}

bool StillLayer::Show(GLuint framebuffer) {
  if (!copied_) {
    while (glGetError() != GL_NO_ERROR) {
      // errors of earlier calls are not the copy's
    }
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, work_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, made_.x, made_.y, 0, 0, made_.x, made_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (!copied_) {
    // The first copy of new buffers is checked once (asking for errors can
    // wait for the whole pipeline): a driver may refuse it after all, and then
    // the layer is not used again.
    copied_ = true;
    if (glGetError() != GL_NO_ERROR) {
      refused_ = true;
      Release();
      return false;
    }
  }
  return true;
}

}  // namespace rookery::render
