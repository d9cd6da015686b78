// Vertex data of a low-poly model: a flat-shaded triangle list.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace rookery::render {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  // Either a plain colour or, for palette meshes (floor blocks, water), the weights
  // of the material's three palette colours (see Materials.h).
  glm::vec3 colour;
};

struct Mesh {
  std::vector<Vertex> vertices;  // three per triangle
  // The corners of the closed boxes among the triangles (MeshBuilder::TaperedBox:
  // the bottom four, then the four above them); a face inside one is hidden.
  std::vector<std::array<glm::vec3, 8>> boxes;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

}  // namespace rookery::render
