/*
 * Filters GL state changes and counts the work that gets through. Each setter compares its
 * argument with the remembered value and calls GL only on a difference, so the memory is right
 * only while these states change through this object. BeginFrame drops it, and has to come after
 * GL calls made elsewhere.
 */
#include "GlState.h"

namespace rookery::render {

std::string Describe(const RenderStats& s) {
  return "draw calls " + std::to_string(s.drawCalls) + ", triangles " +
         std::to_string(s.triangles) + ", program changes " + std::to_string(s.programChanges) +
         ", texture changes " + std::to_string(s.textureChanges);
}

void GlState::BeginFrame() {
  program_ = texture_ = vertexArray_ = kUnknown;
  // Zero is neither GL_CW nor GL_CCW, so the next FrontFace call reaches GL.
  frontFace_ = 0;
  clipKnown_ = false;
  stats_ = {};
}

void GlState::UseProgram(GLuint program) {
  if (program == program_) return;
  glUseProgram(program);
  program_ = program;
  ++stats_.programChanges;
}

void GlState::BindTexture(GLuint texture) {
  if (texture == texture_) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  texture_ = texture;
  ++stats_.textureChanges;
}

void GlState::BindVertexArray(GLuint vertexArray) {
  if (vertexArray == vertexArray_) return;
  glBindVertexArray(vertexArray);
  vertexArray_ = vertexArray;
}

void GlState::FrontFace(GLenum face) {
  if (face == frontFace_) return;
  glFrontFace(face);
  frontFace_ = face;
}

void GlState::Clip(const std::optional<glm::ivec4>& box) {
  // An empty box is itself a state, no clipping, so a separate flag marks the state as unknown.
  if (clipKnown_ && box == clip_) return;
  if (box) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(box->x, box->y, box->z, box->w);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  clip_ = box;
  clipKnown_ = true;
}

void GlState::DrawTriangles(GLsizei vertices, GLsizei copies) {
  if (vertices <= 0 || copies <= 0) return;
  if (copies == 1) {
    glDrawArrays(GL_TRIANGLES, 0, vertices);
  } else {
    glDrawArraysInstanced(GL_TRIANGLES, 0, vertices, copies);
  }
  ++stats_.drawCalls;
  // Six vertices in three copies count as 6 / 3 * 3 = 6 triangles, in one draw call.
  stats_.triangles += vertices / 3 * copies;
}

void GlState::DrawIndexedTriangles(GLsizei indices) {
  if (indices <= 0) return;
  glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += indices / 3;
}

}  // namespace rookery::render
