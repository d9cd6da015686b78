// The few pieces of GL state the renderer changes between draws, remembered so
// that a call which would change nothing is never made, and the counts of one
// frame's work (draw calls, triangles, program and texture changes).
#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"
#include "frontends/render/Gl.h"

namespace rookery::render {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int programChanges = 0;
  int textureChanges = 0;
};

// "draw calls 31, triangles 21600, program changes 3, texture changes 1"
std::string Describe(const RenderStats& stats);

class GlState {
 public:
  // Forgets what is bound (other code may have changed it) and starts counting
  // a new frame.
  void BeginFrame();
  void UseProgram(GLuint program);
  void BindTexture(GLuint texture);  // on texture unit 0
  void BindVertexArray(GLuint vertexArray);
  void FrontFace(GLenum face);
  // Draws only inside the box (x, y, width, height in framebuffer pixels), or
  // everywhere.
  void Clip(const std::optional<glm::ivec4>& box);
  // `copies` > 1 draws the vertex array instanced.
  void DrawTriangles(GLsizei vertices, GLsizei copies = 1);
  // The bound vertex array's element buffer: `indices` 32-bit indices, once.
  void DrawIndexedTriangles(GLsizei indices);
  const RenderStats& Stats() const { return stats_; }

 private:
  static constexpr GLuint kUnknown = ~0u;
  GLuint program_ = kUnknown, texture_ = kUnknown, vertexArray_ = kUnknown;
  GLenum frontFace_ = 0;
  bool clipKnown_ = false;
  std::optional<glm::ivec4> clip_;
  RenderStats stats_;
};

}  // namespace rookery::render
