/*
 * Puts triangle meshes into GPU buffers and records in a vertex array how shaders read them. Both
 * uploads share one vertex setup; one then adds matrices read per copy from the caller's instance
 * buffer, the other an index buffer. The caller owns the new GL names until it releases the mesh.
 */
#include "GpuMesh.h"

namespace rookery::render {
namespace {

// Attributes 0 to 2 are read per vertex, 3 to 6 take the model matrix's columns and 7 to 9 the
// normal matrix's.
constexpr GLuint kFirstCopyAttribute = 3;

// A new vertex array reading position, normal and colour, three floats each,
// from a new buffer holding `vertices`.
GpuMesh UploadVertices(const std::vector<Vertex>& vertices, GlState& gl) {
  GpuMesh gpu;
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  gl.BindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  for (GLuint attribute = 0; attribute < kFirstCopyAttribute; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(attribute * sizeof(glm::vec3)));
  }
  gpu.count = static_cast<GLsizei>(vertices.size());
  gpu.bytes = vertices.size() * sizeof(Vertex);
  return gpu;
}

}  // namespace

// The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling; it
// needs a matrix that can be inverted.
MeshInstance InstanceAt(const glm::mat4& world) {
  return {world, glm::transpose(glm::inverse(glm::mat3(world)))};
}

GpuMesh UploadMesh(const std::vector<Vertex>& vertices, GLuint instances, GlState& gl) {
  GpuMesh gpu = UploadVertices(vertices, gl);
  // The model matrix's four columns, then the normal matrix's three, per copy.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  for (GLuint column = 0; column < 7; ++column) {
    const bool model = column < 4;
    // Column 5, the normal matrix's second, starts at 64 + 12 = 76 bytes.
    const size_t offset =
        model ? column * sizeof(glm::vec4)
              : offsetof(MeshInstance, normalMatrix) + (column - 4) * sizeof(glm::vec3);
    glEnableVertexAttribArray(kFirstCopyAttribute + column);
    glVertexAttribPointer(kFirstCopyAttribute + column, model ? 4 : 3, GL_FLOAT, GL_FALSE,
                          sizeof(MeshInstance), reinterpret_cast<const void*>(offset));
    // Advances once per copy instead of once per vertex.
    glVertexAttribDivisor(kFirstCopyAttribute + column, 1);
  }
  return gpu;
}

GpuMesh UploadIndexedMesh(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                          GlState& gl) {
  GpuMesh gpu = UploadVertices(vertices, gl);
  glGenBuffers(1, &gpu.ibo);
  // The element buffer binding belongs to the vertex array bound above.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // Replaces the vertex count, as drawing now goes by index.
  gpu.count = static_cast<GLsizei>(indices.size());
  gpu.bytes += indices.size() * sizeof(uint32_t);
  return gpu;
}

// These values are context state, not part of a vertex array, so uploading a mesh cannot store
// them with it.
void UseIdentityCopy() {
  // The matrices' columns, read where a vertex array has no array for them.
  for (GLuint column = 0; column < 4; ++column) {
    glm::vec4 value(0.0f);
    value[static_cast<int>(column)] = 1.0f;
    glVertexAttrib4fv(kFirstCopyAttribute + column, &value.x);
  }
  for (GLuint column = 0; column < 3; ++column) {
    glm::vec3 value(0.0f);
    value[static_cast<int>(column)] = 1.0f;
    glVertexAttrib3fv(kFirstCopyAttribute + 4 + column, &value.x);
  }
}

// GL ignores the name 0, so an empty mesh may be released, and the final reset makes a repeated
// call harmless.
void ReleaseMesh(GpuMesh& mesh) {
  glDeleteBuffers(1, &mesh.vbo);
  if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
  glDeleteVertexArrays(1, &mesh.vao);
  mesh = {};
}

}  // namespace rookery::render
