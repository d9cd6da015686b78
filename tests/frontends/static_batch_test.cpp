// The merged board leaves out faces no camera near the eye sees the front of:
// two walls side by side (one mirrored) and a floor block before them, seen
// from above the board and from low beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <tuple>

#include "frontends/render/StaticBatch.h"
#include "frontends/render/models/Models.h"

namespace {

using namespace rookery::render;

using Corners = std::tuple<int, int, int, int, int, int, int, int, int>;

// A triangle by its corners, rounded to a thousandth, as a set member.
Corners Key(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  auto r = [](float v) { return static_cast<int>(std::lround(v * 1000.0f)); };
  return {r(a.x), r(a.y), r(a.z), r(b.x), r(b.y), r(b.z), r(c.x), r(c.y), r(c.z)};
}

// The same corners in any order of the three.
Corners Unordered(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  glm::vec3 p[3] = {a, b, c};
  std::sort(std::begin(p), std::end(p), [](const glm::vec3& l, const glm::vec3& r) {
    return std::tie(l.x, l.y, l.z) < std::tie(r.x, r.y, r.z);
  });
  return Key(p[0], p[1], p[2]);
}

DrawItem Block(const char* mesh, const glm::mat4& world) {
  DrawItem item;
  item.mesh = mesh;
  item.material = "grass0";
  item.world = world;
  return item;
}

std::vector<DrawItem> Fixture() {
  const glm::mat4 one(1.0f);
  const glm::mat4 standing = glm::rotate(one, glm::radians(-90.0f), glm::vec3(1, 0, 0));
  return {Block("wall", one), Block("wall", glm::scale(glm::translate(one, {5, 0, 0}), {-1, 1, 1})),
          Block("floor", glm::translate(one, {0, 0, 5}) * standing)};
}

TEST(StaticBatch, KeepsEveryFaceTheCameraSeesAndOnlyThose) {
  const glm::vec3 eyes[] = {{2.5f, 80.0f, 40.0f}, {60.0f, 1.0f, -3.0f}};
  const std::vector<DrawItem> items = Fixture();
  for (const glm::vec3& eye : eyes) {
    SCOPED_TRACE(testing::Message() << "eye " << eye.x << " " << eye.y << " " << eye.z);
    const std::vector<MergedPart> parts = MergeBoard(items, eye);
    ASSERT_EQ(parts.size(), 1u);
    const MergedPart& part = parts[0];
    std::set<Corners> kept;
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      const Vertex& a = part.vertices.at(part.indices[i]);
      const Vertex& b = part.vertices.at(part.indices[i + 1]);
      const Vertex& c = part.vertices.at(part.indices[i + 2]);
      kept.insert(Unordered(a.position, b.position, c.position));
      // Wound so that the renderer draws its front: its corners turn about
      // the normal the light uses, mirrored model or not.
      EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal),
                0.0f);
      // Faced away from every eye near this one, it would have been left out.
      EXPECT_GT(glm::dot(glm::normalize(a.normal), eye - a.position), -kEyeSlack);
    }
    size_t seen = 0;
    for (const DrawItem& item : items) {
      const Mesh& mesh = *FindModel(item.mesh);
      const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.world)));
      for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        glm::vec3 p[3];
        for (int k = 0; k < 3; ++k)
          p[k] = glm::vec3(item.world * glm::vec4(mesh.vertices[i + k].position, 1.0f));
        if (glm::dot(normals * mesh.vertices[i].normal, eye - p[0]) <= 0.0f) continue;
        ++seen;
        EXPECT_TRUE(kept.count(Unordered(p[0], p[1], p[2]))) << item.mesh << " triangle " << i / 3;
      }
    }
    EXPECT_GT(seen, 100u);
    // Each corner is stored once for the triangles that share it.
    EXPECT_LT(part.vertices.size() * 20, part.indices.size() * 17);
  }
}

TEST(StaticBatch, LeavesOutTheUndersidesSeenFromAbove) {
  const std::vector<MergedPart> parts = MergeBoard(Fixture(), {2.5f, 80.0f, 40.0f});
  ASSERT_EQ(parts.size(), 1u);
  for (const Vertex& v : parts[0].vertices) EXPECT_GT(glm::normalize(v.normal).y, -0.99f);
}

}  // namespace
