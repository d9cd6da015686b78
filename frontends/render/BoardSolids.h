// The closed boxes of the board's models in world space, to find the faces
// that lie inside one of them or against its surface, turned into it: the
// top of a wall under its cap, the top of a floor block's base under its slab,
// the side of a wall's cap pressed against its neighbour's. No camera sees
// those, yet each would cost its pixels and its setting up every frame.
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "frontends/render/models/Mesh.h"

namespace rookery::render {

class BoardSolids {
 public:
  // A box of `mesh` (Mesh::boxes) placed by `world`.
  void Add(const std::array<glm::vec3, 8>& corners, const glm::mat4& world);
  // Whether the triangle (world space, `normal` pointing out of its front)
  // lies within one of the boxes with its front turned inwards.
  bool Hides(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
             const glm::vec3& normal) const;

 private:
  struct Solid {
    std::array<glm::vec4, 6> planes;  // outward unit normal, and its distance: n.p <= w inside
    glm::vec3 low, high;
  };
  static long long Cell(float x, float z);
  static bool Inside(const Solid& solid, const glm::vec3& p, float margin);

  std::vector<Solid> solids_;
  std::unordered_map<long long, std::vector<size_t>> byCell_;  // solids overlapping a grid cell
};

}  // namespace rookery::render
