// A triangle list in a GPU vertex buffer, with its vertex array, drawn as one or
// more copies whose matrices come from an instance buffer.
#pragma once

#include <vector>

#include "frontends/render/GlState.h"
#include "frontends/render/models/Mesh.h"

namespace rookery::render {

struct GpuMesh {
  GLuint vao = 0, vbo = 0;
  GLsizei count = 0;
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
void ReleaseMesh(GpuMesh& mesh);

}  // namespace rookery::render
