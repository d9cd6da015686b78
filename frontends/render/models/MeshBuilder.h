// A small builder for low-poly models: boxes, prisms (cylinders, cones, frustums),
// faceted spheres and extruded outlines, placed through a transform stack and
// coloured part by part. Every face gets its own flat normal.
//
// Models face +Z, stand on y = 0 with Y up, and have their right-hand side at +X.
#pragma once

#include <vector>

#include "Mesh.h"

namespace rookery::render {

class MeshBuilder {
 public:
  MeshBuilder();

  // Colour of the parts added from now on.
  MeshBuilder& Colour(const glm::vec3& colour);

  // The transform stack: parts are placed by the product of every pushed matrix.
  MeshBuilder& Push(const glm::mat4& transform);
  MeshBuilder& PushTranslate(const glm::vec3& offset);
  MeshBuilder& PushRotate(float degrees, const glm::vec3& axis);
  MeshBuilder& PushScale(const glm::vec3& scale);
  MeshBuilder& Pop(int count = 1);

  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  // A planar quad, corners in order around its edge.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);

  // An axis-aligned box given by its centre and full size.
  void Box(const glm::vec3& centre, const glm::vec3& size);
  // A box whose top is narrowed to `topScale` of its base (a tapered block).
  void TaperedBox(const glm::vec3& centre, const glm::vec3& size, float topScale);
  // A prism along +Y from `base`: radius `bottom` at the base, `top` at the top
  // (top 0 makes a cone), `sides` faces, first corner at `turn` degrees from +X.
  void Prism(const glm::vec3& base, float bottom, float top, float height, int sides,
             float turn = 0.0f);
  void Cylinder(const glm::vec3& base, float radius, float height, int sides);
  void Cone(const glm::vec3& base, float radius, float height, int sides);
  // A faceted ellipsoid with `rings` bands from pole to pole and `sides` around.
  void Sphere(const glm::vec3& centre, const glm::vec3& radii, int rings = 4, int sides = 8);
  // A simple polygon in the X-Y plane (counter-clockwise), extruded from z0 to z1.
  void Extrude(const std::vector<glm::vec2>& outline, float z0, float z1);

  // Appends another builder's triangles, as they are.
  void Append(const Mesh& mesh);

  Mesh Build() const;

 private:
  glm::vec3 Place(const glm::vec3& p) const;

  std::vector<glm::mat4> stack_;
  glm::vec3 colour_{1.0f};
  Mesh mesh_;
};

// Outline helpers for Extrude.
std::vector<glm::vec2> StarOutline(float outer, float inner, int points);
std::vector<glm::vec2> CircleOutline(float radius, int sides);

}  // namespace rookery::render
