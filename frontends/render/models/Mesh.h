// Vertex data of a low-poly model: a flat-shaded triangle list.
#pragma once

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
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

}  // namespace rookery::render
