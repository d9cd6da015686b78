#include "BoardSolids.h"

#include <cmath>

namespace rookery::render {
namespace {

// The grid of the lookup, in world units: a board cell.
constexpr float kCell = 5.0f;
// How far off a box's surface a corner still counts as on it, in world units:
// far below a pixel, far above rounding.
constexpr float kOnSurface = 1e-3f;

// The six faces of a box by its corners, in the order MeshBuilder::TaperedBox
// stores them.
constexpr int kFaces[6][3] = {{0, 1, 2}, {4, 7, 6}, {3, 2, 6}, {1, 0, 4}, {2, 1, 5}, {0, 3, 7}};

}  // namespace

long long BoardSolids::Cell(float x, float z) {
  const auto cell = [](float v) { return static_cast<long long>(std::floor(v / kCell)); };
  return cell(x) * 1000003LL + cell(z);
}

void BoardSolids::Add(const std::array<glm::vec3, 8>& corners, const glm::mat4& world) {
  std::array<glm::vec3, 8> p;
  glm::vec3 centre(0.0f);
  for (size_t i = 0; i < 8; ++i) {
    p[i] = glm::vec3(world * glm::vec4(corners[i], 1.0f));
    centre += p[i] / 8.0f;
  }
  Solid solid;
  solid.low = solid.high = p[0];
  for (const glm::vec3& q : p) {
    solid.low = glm::min(solid.low, q);
    solid.high = glm::max(solid.high, q);
  }
  for (size_t f = 0; f < 6; ++f) {
    const glm::vec3& a = p[kFaces[f][0]];
    const glm::vec3 cross = glm::cross(p[kFaces[f][1]] - a, p[kFaces[f][2]] - a);
    const float length = glm::length(cross);
    if (length < 1e-6f) return;  // a flat box encloses nothing
    // Outwards whichever way a mirroring matrix turned the corners.
    glm::vec3 n = cross / length;
    if (glm::dot(n, centre - a) > 0.0f) n = -n;
    solid.planes[f] = glm::vec4(n, glm::dot(n, a));
  }
  const size_t index = solids_.size();
  solids_.push_back(solid);
  for (float x = std::floor(solid.low.x / kCell) * kCell; x <= solid.high.x; x += kCell) {
    for (float z = std::floor(solid.low.z / kCell) * kCell; z <= solid.high.z; z += kCell)
      byCell_[Cell(x, z)].push_back(index);
  }
}

bool BoardSolids::Inside(const Solid& solid, const glm::vec3& p, float margin) {
  for (const glm::vec4& plane : solid.planes) {
    if (glm::dot(glm::vec3(plane), p) - plane.w > margin) return false;
  }
  return true;
}

bool BoardSolids::Hides(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                        const glm::vec3& normal) const {
  const glm::vec3 centre = (a + b + c) / 3.0f;
  const auto cell = byCell_.find(Cell(centre.x, centre.z));
  if (cell == byCell_.end()) return false;
  const glm::vec3 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
  // Just in front of the triangle: inside the box when its front is turned in.
  const glm::vec3 before = centre + glm::normalize(normal) * (2.0f * kOnSurface);
  for (size_t index : cell->second) {
    const Solid& s = solids_[index];
    if (glm::any(glm::lessThan(low, s.low - kOnSurface)) ||
        glm::any(glm::greaterThan(high, s.high + kOnSurface)))
      continue;
    if (Inside(s, a, kOnSurface) && Inside(s, b, kOnSurface) && Inside(s, c, kOnSurface) &&
        Inside(s, before, -kOnSurface))
      return true;
  }
  return false;
}

}  // namespace rookery::render
