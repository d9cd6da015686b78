// A triangle list in a GPU vertex buffer, with its vertex array: either drawn as
// one or more copies whose matrices come from an instance buffer, or already in
// world space with an index buffer (the merged board).
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/render/GlState.h"
#include "frontends/render/models/Mesh.h"

namespace rookery::render {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;  // ibo 0: three vertices a triangle, in order
  GLsizei count = 0;                 // vertices, or indices when there is an ibo
  size_t bytes = 0;                  // given to the driver in its buffers
};

// One drawn copy of a mesh: its world matrix and the matrix of its normals.
struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};
};
MeshInstance InstanceAt(const glm::mat4& world);

// The copies' matrices are read from the start of `instances`. Leaves the new
// vertex array bound (through `gl`, which knows it then).
GpuMesh UploadMesh(const std::vector<Vertex>& vertices, GLuint instances, GlState& gl);
// A mesh in world space, its triangles given by `indices`. It has no per-copy
// attributes: drawing it needs the one copy's matrices as constant attribute
// values (UseIdentityCopy).
GpuMesh UploadIndexedMesh(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                          GlState& gl);
// Sets the constant copy matrices that an indexed mesh is drawn with: none
// moves or turns it.
void UseIdentityCopy();
void ReleaseMesh(GpuMesh& mesh);

}  // namespace rookery::render
