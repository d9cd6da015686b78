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

bool WithStencil(GLenum depthFormat) {
  return depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
}

// Copies the rectangles of the bound read framebuffer's colour and depth (and
// stencil, which shares its memory) to the bound draw framebuffer's.
void CopyRectangles(const std::vector<glm::ivec4>& rectangles, GLenum depthFormat) {
  // A copy each: a software renderer copies memory for each alone, but would
  // draw the two together. The depth alone of a buffer that also holds stencil
  // would be drawn too, and come out a little off.
  const GLbitfield depth =
      GL_DEPTH_BUFFER_BIT | (WithStencil(depthFormat) ? GL_STENCIL_BUFFER_BIT : 0);
  for (const GLbitfield buffer : {static_cast<GLbitfield>(GL_COLOR_BUFFER_BIT), depth}) {
    for (const glm::ivec4& r : rectangles)
      glBlitFramebuffer(r.x, r.y, r.x + r.z, r.y + r.w, r.x, r.y, r.x + r.z, r.y + r.w, buffer,
                        GL_NEAREST);
  }
}

// The format of the bound draw framebuffer's depth buffer, for a layer's to be
// made in: copies of depth between the two need the same. 0 when it has none,
// or one of a kind not made here.
GLenum DepthFormatOf(GLuint framebuffer) {
  const GLenum depth = framebuffer ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
  const GLenum stencil = framebuffer ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
  const auto ask = [](GLenum attachment, GLenum what) {
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, what, &value);
    return value;
  };
  if (ask(depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_NONE) return 0;
  const GLint bits = ask(depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
  const bool floating = ask(depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE) == GL_FLOAT;
  const GLint stencilBits = ask(stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) == GL_NONE
                                ? 0
                                : ask(stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
  if (stencilBits != 0 && stencilBits != 8) return 0;
  const bool withStencil = stencilBits == 8;
  if (floating) {
    if (bits != 32) return 0;
    return withStencil ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
  }
  if (bits == 24) return withStencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
  if (bits == 16 && !withStencil) return GL_DEPTH_COMPONENT16;
  return 0;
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

StillLayer::Buffers StillLayer::Make(glm::ivec2 size, GLenum depthFormat) {
  Buffers b;
  b.colour = MakeRenderbuffer(GL_RGBA8, size);
  b.depth = MakeRenderbuffer(depthFormat, size);
  glGenFramebuffers(1, &b.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.colour);
  glFramebufferRenderbuffer(
      GL_FRAMEBUFFER, WithStencil(depthFormat) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
      GL_RENDERBUFFER, b.depth);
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

bool StillLayer::Suits(GLuint framebuffer, bool keepsPicture) {
  if (framebuffer != checked_ || keepsPicture != checkedKeeps_ || !checkedKnown_) {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    suits_ = samples == 0;
    const GLenum depth = keepsPicture ? DepthFormatOf(framebuffer) : 0;
    const bool straight = depth != 0;
    const GLenum depthFormat = straight ? depth : GL_DEPTH_COMPONENT24;
    // Buffers made for another way of drawing are made again.
    if (straight != straight_ || depthFormat != depthFormat_) Release();
    straight_ = straight;
    depthFormat_ = depthFormat;
    checked_ = framebuffer;
    checkedKeeps_ = keepsPicture;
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
    layer_ = Make(size, depthFormat_);
    if (!straight_) work_ = Make(size, depthFormat_);
    made_ = size;
    copied_ = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, layer_.framebuffer);
  holds_ = true;
  workKnown_ = false;
}

void StillLayer::BeginOver(const std::vector<ScreenBox>& over) {
  if (!copied_) {
    while (glGetError() != GL_NO_ERROR) {
      // errors of earlier calls are not the copies'
    }
  }
  const GLuint into = straight_ ? checked_ : work_.framebuffer;
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, layer_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  CopyRectangles(workKnown_ ? drawnOver_ : std::vector<glm::ivec4>{{0, 0, made_.x, made_.y}},
                 depthFormat_);
  overBoxes_ = over;
  drawnOver_ = PixelRectangles(overBoxes_, made_);
  workKnown_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, into);
}

void StillLayer::DrawnOver(const std::vector<ScreenBox>& boxes) {
  if (!DrawnStraight() || boxes.empty()) return;
  overBoxes_.insert(overBoxes_.end(), boxes.begin(), boxes.end());
  drawnOver_ = PixelRectangles(overBoxes_, made_);
}

bool StillLayer::Show(GLuint framebuffer) {
  if (straight_) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, work_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, made_.x, made_.y, 0, 0, made_.x, made_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
  if (!copied_) {
    // The first copies of new buffers are checked once (asking for errors can
    // wait for the whole pipeline): a driver may refuse them after all, and then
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
