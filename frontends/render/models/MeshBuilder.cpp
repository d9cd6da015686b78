/*
 * Turns simple shapes into flat-shaded triangles. The shape methods work in local coordinates and
 * end in Triangle, which places the corners with the top of the transform stack and stores them
 * with a normal and the current colour; transforms and colours must therefore be set before the
 * parts they affect. Corners run counter-clockwise as seen from outside, because the winding
 * decides where the normal points. Build copies the gathered mesh and adds its bounds.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace rookery::render {
namespace {

constexpr float kPi = 3.14159265f;

float Cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for a counter-clockwise outline: the unit square from (0, 0) through (1,
// 0) adds 0 + 1 + 1 + 0, giving an area of 1.
float SignedArea(const std::vector<glm::vec2>& outline) {
  float area = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
  }
  return area * 0.5f;
}

// Needs a, b, c counter-clockwise. The strict comparisons count a point on an edge as outside.
bool InsideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                    const glm::vec2& c) {
  return Cross2(b - a, p - a) > 0.0f && Cross2(c - b, p - b) > 0.0f && Cross2(a - c, p - c) > 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon into index triples.
std::vector<int> Triangulate(const std::vector<glm::vec2>& outline) {
  // Indices of the corners not yet clipped. Each pass removes one and emits one triangle, so five
  // corners give three triangles.
  std::vector<int> left(outline.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  std::vector<int> triangles;
  while (left.size() > 3) {
    const size_t n = left.size();
    size_t ear = 0;
    for (; ear < n; ++ear) {
      const glm::vec2& a = outline[left[(ear + n - 1) % n]];
      const glm::vec2& b = outline[left[ear]];
      const glm::vec2& c = outline[left[(ear + 1) % n]];
      // In a counter-clockwise outline a corner that turns right or runs straight on cannot be an
      // ear.
      if (Cross2(b - a, c - b) <= 0.0f) continue;
      const bool empty = std::none_of(left.begin(), left.end(), [&](int k) {
        const glm::vec2& p = outline[k];
        return p != a && p != b && p != c && InsideTriangle(p, a, b, c);
      });
      if (empty) break;
    }
    if (ear == n) ear = 0;  // degenerate outline: clip anyway rather than loop forever
    triangles.insert(triangles.end(), {left[(ear + n - 1) % n], left[ear], left[(ear + 1) % n]});
    left.erase(left.begin() + static_cast<long>(ear));
  }
  // The last three corners are the final triangle. Fewer than three can only come from a shorter
  // outline, and Extrude's loop over whole triples passes over them.
  triangles.insert(triangles.end(), left.begin(), left.end());
  return triangles;
}

}  // namespace

// The identity at the bottom of the stack is never popped, so stack_.back() is valid even when
// nothing has been pushed.
MeshBuilder::MeshBuilder() : stack_{glm::mat4(1.0f)} {}

MeshBuilder& MeshBuilder::Colour(const glm::vec3& colour) {
  colour_ = colour;
  return *this;
}

MeshBuilder& MeshBuilder::Push(const glm::mat4& transform) {
  // Multiplying on the right makes the latest push act first on a point: PushTranslate followed by
  // PushRotate turns a part about its own origin and then moves it.
  stack_.push_back(stack_.back() * transform);
  return *this;
}

MeshBuilder& MeshBuilder::PushTranslate(const glm::vec3& offset) {
  return Push(glm::translate(glm::mat4(1.0f), offset));
}

MeshBuilder& MeshBuilder::PushRotate(float degrees, const glm::vec3& axis) {
  return Push(glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis));
}

MeshBuilder& MeshBuilder::PushScale(const glm::vec3& scale) {
  return Push(glm::scale(glm::mat4(1.0f), scale));
}

MeshBuilder& MeshBuilder::Pop(int count) {
  for (int i = 0; i < count && stack_.size() > 1; ++i) stack_.pop_back();
  return *this;
}

glm::vec3 MeshBuilder::Place(const glm::vec3& p) const {
  return glm::vec3(stack_.back() * glm::vec4(p, 1.0f));
}

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  glm::vec3 pa = Place(a), pb = Place(b), pc = Place(c);
  // A mirroring transform reverses the winding; swap back so normals face out.
  if (glm::determinant(glm::mat3(stack_.back())) < 0.0f) std::swap(pb, pc);
  const glm::vec3 cross = glm::cross(pb - pa, pc - pa);
  const float length = glm::length(cross);
  // The length is twice the triangle's area. Collapsed triangles are dropped because they have no
  // usable normal; a TaperedBox with topScale 0 loses its top face this way.
  if (length < 1e-9f) return;
  const glm::vec3 normal = cross / length;
  for (const glm::vec3& p : {pa, pb, pc}) mesh_.vertices.push_back({p, normal, colour_});
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void MeshBuilder::Box(const glm::vec3& centre, const glm::vec3& size) {
  TaperedBox(centre, size, 1.0f);
}

void MeshBuilder::TaperedBox(const glm::vec3& centre, const glm::vec3& size, float topScale) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 t(h.x * topScale, h.y, h.z * topScale);
  const glm::vec3 p[8] = {centre + glm::vec3(-h.x, -h.y, -h.z), centre + glm::vec3(h.x, -h.y, -h.z),
                          centre + glm::vec3(h.x, -h.y, h.z),   centre + glm::vec3(-h.x, -h.y, h.z),
                          centre + glm::vec3(-t.x, t.y, -t.z),  centre + glm::vec3(t.x, t.y, -t.z),
                          centre + glm::vec3(t.x, t.y, t.z),    centre + glm::vec3(-t.x, t.y, t.z)};
  // The recorded corners go through the same transform as the vertices, so boxes and triangles
  // share one space.
  std::array<glm::vec3, 8>& placed = mesh_.boxes.emplace_back();
  for (int i = 0; i < 8; ++i) placed[i] = Place(p[i]);
  Quad(p[0], p[1], p[2], p[3]);  // bottom
  Quad(p[4], p[7], p[6], p[5]);  // top
  Quad(p[3], p[2], p[6], p[7]);  // front (+Z)
  Quad(p[1], p[0], p[4], p[5]);  // back
  Quad(p[2], p[1], p[5], p[6]);  // right (+X)
  Quad(p[0], p[3], p[7], p[4]);  // left
}

void MeshBuilder::Prism(const glm::vec3& base, float bottom, float top, float height, int sides,
                        float turn) {
  const glm::vec3 up(0.0f, height, 0.0f);
  auto ring = [&](float radius, int i) {
    const float a =
        glm::radians(turn) + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    // The minus sign makes the corners run counter-clockwise seen from above: four sides with no
    // turn give +X, -Z, -X, +Z. The winding of the walls and caps below depends on this.
    return base + glm::vec3(std::cos(a) * radius, 0.0f, -std::sin(a) * radius);
  };
  for (int i = 0; i < sides; ++i) {
    const glm::vec3 b0 = ring(bottom, i), b1 = ring(bottom, i + 1);
    const glm::vec3 t0 = ring(top, i) + up, t1 = ring(top, i + 1) + up;
    // The top cap is a fan around its centre. When the top radius is 0 a single triangle per side
    // meets at the apex instead.
    if (top > 0.0f) {
      Quad(b0, b1, t1, t0);
      Triangle(base + up, t0, t1);
    } else {
      Triangle(b0, b1, base + up);
    }
    // The corners are swapped compared with the top cap so that this one faces down.
    if (bottom > 0.0f) Triangle(base, b1, b0);
  }
}

void MeshBuilder::Cylinder(const glm::vec3& base, float radius, float height, int sides) {
  Prism(base, radius, radius, height, sides);
}

void MeshBuilder::Cone(const glm::vec3& base, float radius, float height, int sides) {
  Prism(base, radius, 0.0f, height, sides);
}

void MeshBuilder::Sphere(const glm::vec3& centre, const glm::vec3& radii, int rings, int sides) {
  auto point = [&](int ring, int side) {
    const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    // Odd rings are turned by half a step, which is 22.5 degrees with eight sides.
    const float around = 2.0f * kPi *
                         (static_cast<float>(side) + 0.5f * static_cast<float>(ring % 2)) /
                         static_cast<float>(sides);
    return centre + radii * glm::vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                                      -std::sin(polar) * std::sin(around));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < sides; ++s) {
      const glm::vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1),
                      d = point(r, s + 1);
      // At each pole a ring shrinks to a point, so the triangle with its edge there is left out.
      // Four rings and eight sides give 48 triangles.
      if (r > 0) Triangle(a, b, d);
      if (r < rings - 1) Triangle(d, b, c);
    }
  }
}

void MeshBuilder::Extrude(const std::vector<glm::vec2>& outline, float z0, float z1) {
  // Puts the outline into counter-clockwise order and z0 below z1, so callers may pass either
  // order and the faces below still point outwards.
  std::vector<glm::vec2> ccw = outline;
  if (SignedArea(ccw) < 0.0f) std::reverse(ccw.begin(), ccw.end());
  if (z1 < z0) std::swap(z0, z1);
  const std::vector<int> triangles = Triangulate(ccw);
  auto at = [&](int i, float z) { return glm::vec3(ccw[i], z); };
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Triangle(at(triangles[i], z1), at(triangles[i + 1], z1), at(triangles[i + 2], z1));
    // Both caps share the same triples; swapping two corners turns this one towards -Z.
    Triangle(at(triangles[i], z0), at(triangles[i + 2], z0), at(triangles[i + 1], z0));
  }
  for (size_t i = 0; i < ccw.size(); ++i) {
    // The modulo closes the wall from the last corner back to the first.
    const int j = static_cast<int>((i + 1) % ccw.size());
    const int k = static_cast<int>(i);
    Quad(at(k, z0), at(j, z0), at(j, z1), at(k, z1));
  }
}

// The vertices are already placed and coloured, so neither the transform stack nor the current
// colour touches them.
void MeshBuilder::Append(const Mesh& mesh) {
  mesh_.vertices.insert(mesh_.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
  mesh_.boxes.insert(mesh_.boxes.end(), mesh.boxes.begin(), mesh.boxes.end());
}

Mesh MeshBuilder::Build() const {
  Mesh mesh = mesh_;
  // An empty mesh keeps its zero bounds, and front() below needs at least one vertex.
  if (mesh.vertices.empty()) return mesh;
  // Starting from a real vertex rather than from zero keeps the origin out of the bounds of a
  // model that does not reach it.
  mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
  for (const Vertex& v : mesh.vertices) {
    mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
    mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
  }
  return mesh;
}

// Starts straight up at +Y and goes counter-clockwise, alternating outer and inner radius: five
// points give ten corners, 36 degrees apart.
std::vector<glm::vec2> StarOutline(float outer, float inner, int points) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    outline.emplace_back(std::cos(a) * r, std::sin(a) * r);
  }
  return outline;
}

std::vector<glm::vec2> CircleOutline(float radius, int sides) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < sides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    outline.emplace_back(std::cos(a) * radius, std::sin(a) * radius);
  }
  return outline;
}

}  // namespace rookery::render
