// A triangle list in a GPU vertex buffer, with its vertex array.
#pragma once

#include <vector>

#include "frontends/render/GlState.h"
#include "frontends/render/models/Mesh.h"

namespace rookery::render {

struct GpuMesh {
  GLuint vao = 0, vbo = 0;
  GLsizei count = 0;
};

// Leaves the new vertex array bound (through `gl`, which knows it then).
GpuMesh UploadMesh(const std::vector<Vertex>& vertices, GlState& gl);
void ReleaseMesh(GpuMesh& mesh);

}  // namespace rookery::render
