// The merged board leaves out the faces no camera near the eye sees: a small
// board of two walls side by side (one mirrored) and a floor block before
// them, seen from above, from low beside it and from behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <set>
#include <string>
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

struct Triangle {
  glm::vec3 p[3];
  glm::vec3 normal;  // the model's, in world space
  std::string mesh;
};

// Every triangle of the items, unmerged, in world space.
std::vector<Triangle> AllTriangles(const std::vector<DrawItem>& items) {
  std::vector<Triangle> all;
  for (const DrawItem& item : items) {
    const Mesh& mesh = *FindModel(item.mesh);
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(item.world)));
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
      Triangle t{{}, normals * mesh.vertices[i].normal, item.mesh};
      for (int k = 0; k < 3; ++k)
        t.p[k] = glm::vec3(item.world * glm::vec4(mesh.vertices[i + k].position, 1.0f));
      all.push_back(t);
    }
  }
  return all;
}

// Where the segment from `from` to `to` crosses the triangle, as a share of its
// length (Moller and Trumbore); none when it misses.
std::optional<float> Crossing(const glm::vec3& from, const glm::vec3& to, const Triangle& t) {
  const glm::vec3 d = to - from, e1 = t.p[1] - t.p[0], e2 = t.p[2] - t.p[0];
  const glm::vec3 h = glm::cross(d, e2);
  const float det = glm::dot(e1, h);
  if (std::abs(det) < 1e-12f) return std::nullopt;
  const glm::vec3 s = from - t.p[0];
  const float u = glm::dot(s, h) / det;
  const glm::vec3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) / det;
  if (u < 0.0f || v < 0.0f || u + v > 1.0f) return std::nullopt;
  return glm::dot(e2, q) / det;
}

// Whether the eye sees the front of some point of the triangle (its middle or
// near a corner) with nothing else in the way.
bool Seen(const Triangle& t, size_t self, const std::vector<Triangle>& all, const glm::vec3& eye) {
  if (glm::dot(t.normal, eye - t.p[0]) <= 0.0f) return false;
  const glm::vec3 middle = (t.p[0] + t.p[1] + t.p[2]) / 3.0f;
  for (const glm::vec3 point : {middle, glm::mix(middle, t.p[0], 0.9f),
                                glm::mix(middle, t.p[1], 0.9f), glm::mix(middle, t.p[2], 0.9f)}) {
    bool clear = true;
    for (size_t i = 0; clear && i < all.size(); ++i) {
      const std::optional<float> at = i == self ? std::nullopt : Crossing(eye, point, all[i]);
      clear = !at || *at < 0.0f || *at > 1.0f - 1e-5f;
    }
    if (clear) return true;
  }
  return false;
}

TEST(StaticBatch, KeepsEveryFaceTheCameraSees) {
  const glm::vec3 eyes[] = {{2.5f, 80.0f, 40.0f}, {60.0f, 1.0f, -3.0f}, {-20.0f, 30.0f, -40.0f}};
  const std::vector<DrawItem> items = Fixture();
  const std::vector<Triangle> all = AllTriangles(items);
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
    }
    size_t seen = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      if (!Seen(all[i], i, all, eye)) continue;
      ++seen;
      EXPECT_TRUE(kept.count(Unordered(all[i].p[0], all[i].p[1], all[i].p[2])))
          << all[i].mesh << " triangle " << i;
    }
    EXPECT_GT(seen, 100u);
    // Each corner is stored once for the triangles that share it.
    EXPECT_LT(part.vertices.size() * 10, part.indices.size() * 9);
  }
}

// Faces that no camera above the board sees: the undersides, the top of a
// wall's body under its cap, the sides of two walls' caps pressed together.
TEST(StaticBatch, LeavesOutWhatTheCameraCannotSee) {
  struct Case {
    const char* what;
    bool (*is)(const glm::vec3& position, const glm::vec3& normal);
  };
  const Case cases[] = {
      {"underside", [](const glm::vec3&, const glm::vec3& n) { return n.y < -0.99f; }},
      {"top under the cap",
       [](const glm::vec3& p, const glm::vec3& n) {
         return n.y > 0.99f && std::abs(p.y - 4.0f) < 1e-3f && std::abs(p.x) < 2.45f;
       }},
      {"cap pressed against cap",
       [](const glm::vec3& p, const glm::vec3& n) {
         return std::abs(n.x) > 0.99f && std::abs(p.x - 2.5f) < 1e-3f;
       }},
  };
  const std::vector<MergedPart> parts = MergeBoard(Fixture(), {2.5f, 80.0f, 40.0f});
  ASSERT_EQ(parts.size(), 1u);
  const MergedPart& part = parts[0];
  for (const Case& c : cases) {
    size_t found = 0;
    for (uint32_t i : part.indices) {
      const Vertex& v = part.vertices[i];
      found += c.is(v.position, glm::normalize(v.normal));
    }
    EXPECT_EQ(found, 0u) << c.what;
  }
}

}  // namespace
