#include "GpuMesh.h"

namespace rookery::render {

MeshInstance InstanceAt(const glm::mat4& world) {
  return {world, glm::transpose(glm::inverse(glm::mat3(world)))};
}

GpuMesh UploadMesh(const std::vector<Vertex>& vertices, GLuint instances, GlState& gl) {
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
  // The model matrix's four columns, then the normal matrix's three, per copy.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  for (GLuint column = 0; column < 7; ++column) {
    const bool model = column < 4;
    const size_t offset =
        model ? column * sizeof(glm::vec4)
              : offsetof(MeshInstance, normalMatrix) + (column - 4) * sizeof(glm::vec3);
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, model ? 4 : 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(3 + column, 1);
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
