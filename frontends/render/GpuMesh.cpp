#include "GpuMesh.h"

namespace rookery::render {

GpuMesh UploadMesh(const std::vector<Vertex>& vertices, GlState& gl) {
  GpuMesh gpu;
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  gl.BindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  // Position, normal and colour, three floats each.
  for (GLuint attribute = 0; attribute < 3; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attribute * sizeof(glm::vec3)));
  }
  gpu.count = static_cast<GLsizei>(vertices.size());
  return gpu;
}

void ReleaseMesh(GpuMesh& mesh) {
  glDeleteBuffers(1, &mesh.vbo);
  glDeleteVertexArrays(1, &mesh.vao);
  mesh = {};
}

}  // namespace rookery::render
