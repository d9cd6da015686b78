#include "StillLayer.h"

#include <stdexcept>

#include "frontends/render/Shaders.h"

namespace rookery::render {
namespace {

// The depth (and stencil) format of the bound draw framebuffer's depth buffer;
// 0 when it has none.
GLenum DepthFormat(GLuint framebuffer) {
  const GLenum attachment = framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type == GL_NONE) return 0;
  GLint depth = 0, stencil = 0, component = GL_UNSIGNED_NORMALIZED;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &component);
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER,
                                        framebuffer == 0 ? GL_STENCIL : GL_DEPTH_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
  if (component == GL_FLOAT) return stencil > 0 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
  if (stencil > 0) return GL_DEPTH24_STENCIL8;
  if (depth <= 16) return GL_DEPTH_COMPONENT16;
  return GL_DEPTH_COMPONENT24;
}

GLuint MakeRenderbuffer(GLenum format, glm::ivec2 size) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  return buffer;
}

}  // namespace

StillLayer::~StillLayer() { Release(); }

void StillLayer::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  made_ = glm::ivec2(0);
  holds_ = false;
}

bool StillLayer::Suits(GLuint framebuffer) {
  if (framebuffer != checked_ || !checkedKnown_) {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    targetDepth_ = samples == 0 ? DepthFormat(framebuffer) : 0;
    checked_ = framebuffer;
    checkedKnown_ = true;
  }
  return targetDepth_ != 0 && !refused_;
}

StillLayer::Use StillLayer::Plan(Key key) {
  if (holds_ && key == shown_) return Use::PutBack;
  const bool settled = key == previous_;
  previous_ = std::move(key);
  if (!settled) return Use::Whole;
  shown_ = previous_;
  return Use::Remake;
}

void StillLayer::BeginRemake() {
  const glm::ivec2 size = shown_.size;
  const GLenum depthFormat = targetDepth_;
  if (size != made_ || depthFormat != depthFormat_) {
    Release();
    colour_ = MakeRenderbuffer(GL_RGBA8, size);
    depth_ = MakeRenderbuffer(depthFormat, size);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    const bool stencil = depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the still layer's framebuffer is incomplete");
    made_ = size;
    depthFormat_ = depthFormat;
    copied_ = false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  holds_ = true;
}

void StillLayer::EndRemake(GLuint framebuffer) { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

bool StillLayer::PutBack(GLuint framebuffer) {
  glDisable(GL_SCISSOR_TEST);
  if (!copied_) {
    while (glGetError() != GL_NO_ERROR) {
      // errors of earlier calls are not the copy's
    }
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // One copy each: a software renderer copies memory for each alone, but draws
  // the two together.
  glBlitFramebuffer(0, 0, made_.x, made_.y, 0, 0, made_.x, made_.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBlitFramebuffer(0, 0, made_.x, made_.y, 0, 0, made_.x, made_.y, GL_DEPTH_BUFFER_BIT,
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
