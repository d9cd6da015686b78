/*
 * Collects flat shapes as triangles in a CPU-side vertex list and hands them to OpenGL in one go.
 * The add calls end in AddQuad, so list order is drawing order; Flush uploads the list, draws it
 * and empties it. Each vertex carries its own shape code, which lets sprites, texts and shadows
 * share a draw. Construction, Flush and destruction call GL, so they need a current context;
 * adding does not.
 */
#include "FlatBatch.h"

namespace rookery::render {

// Text and Shadow have no name here, and an unknown name falls back to a plain Quad.
FlatShape SpriteShape(const std::string& name) {
  if (name == "circle") return FlatShape::Circle;
  if (name == "ring") return FlatShape::Ring;
  if (name == "panel" || name == "roundrect") return FlatShape::Panel;
  if (name == "speaker") return FlatShape::Speaker;
  if (name == "speaker_muted") return FlatShape::SpeakerMuted;
  if (name == "lock") return FlatShape::Lock;
  if (name == "star") return FlatShape::Star;
  if (name == "stripes") return FlatShape::Stripes;
  return FlatShape::Quad;
}

FlatBatch::FlatBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  struct Attribute {
    GLint size;
    size_t offset;
  };
  // The position in this table is the attribute location (0 to 3), so the order must match the
  // vertex shader's inputs.
  const Attribute attributes[] = {{3, offsetof(Vertex, position)},
                                  {2, offsetof(Vertex, local)},
                                  {4, offsetof(Vertex, colour)},
                                  {3, offsetof(Vertex, shape)}};
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attributes[i].offset));
  }
  glBindVertexArray(0);
}

FlatBatch::~FlatBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void FlatBatch::AddQuad(const Vertex (&c)[4]) {
  // Two triangles share the diagonal from corner 0 to corner 2, so callers must pass the corners
  // in order around the edge.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(c[i]);
}

void FlatBatch::AddSprite(const glm::mat4& world, glm::vec2 size, const glm::vec4& colour,
                          FlatShape shape) {
  const glm::vec3 code(static_cast<float>(shape), size);
  Vertex corners[4];
  const glm::vec2 unit[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (int i = 0; i < 4; ++i) {
    // Local stays in sprite units: size (4, 2) gives corners from (-2, -1) to (2, 1).
    const glm::vec2 local = unit[i] * size;
    corners[i] = {glm::vec3(world * glm::vec4(local, 0.0f, 1.0f)), local, colour, code};
  }
  AddQuad(corners);
}

void FlatBatch::AddText(const glm::mat4& model, const std::vector<GlyphQuad>& quads,
                        const glm::vec4& colour) {
  const glm::vec3 code(static_cast<float>(FlatShape::Text), 0.0f, 0.0f);
  auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
  for (const GlyphQuad& q : quads) {
    // The lower edge takes uvMax.y because atlas rows run downwards while the text's y runs up.
    AddQuad({{at(q.min.x, q.min.y), {q.uvMin.x, q.uvMax.y}, colour, code},
             {at(q.max.x, q.min.y), {q.uvMax.x, q.uvMax.y}, colour, code},
             {at(q.max.x, q.max.y), {q.uvMax.x, q.uvMin.y}, colour, code},
             {at(q.min.x, q.max.y), {q.uvMin.x, q.uvMin.y}, colour, code}});
  }
}

void FlatBatch::AddShadow(const glm::vec4& shadow) {
  const glm::vec3 code(static_cast<float>(FlatShape::Shadow), 0.0f, 0.0f);
  const glm::vec3 centre(shadow);
  const float r = shadow.w;
  const glm::vec2 unit[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
  Vertex corners[4];
  for (int i = 0; i < 4; ++i) {
    // The quad lies flat in X-Z, and local runs from -1 to 1, so length 1 falls at the shadow's
    // radius.
    corners[i] = {centre + glm::vec3(unit[i].x * r, 0.0f, unit[i].y * r), unit[i], glm::vec4(0.0f),
                  code};
  }
  AddQuad(corners);
}

void FlatBatch::Flush(GlState& gl) {
  if (vertices_.empty()) return;
  gl.BindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  gl.DrawTriangles(static_cast<GLsizei>(vertices_.size()));
  vertices_.clear();
}

}  // namespace rookery::render
