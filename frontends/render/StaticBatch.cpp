#include "StaticBatch.h"

#include <cstring>
#include <map>
#include <unordered_map>

#include "frontends/render/BoardSolids.h"
#include "frontends/render/models/Models.h"

namespace rookery::render {
namespace {

// A corner's bytes, so that corners made alike are found equal.
struct VertexBytes {
  size_t operator()(const Vertex& v) const {
    size_t hash = 0;
    const auto* words = reinterpret_cast<const uint32_t*>(&v);
    for (size_t i = 0; i < sizeof(Vertex) / sizeof(uint32_t); ++i)
      hash = hash * 1000003u ^ words[i];
    return hash;
  }
  bool operator()(const Vertex& a, const Vertex& b) const {
    return std::memcmp(&a, &b, sizeof(Vertex)) == 0;
  }
};

// A model's corners, each once, and its triangles as three of them each.
// Corners alike in the model are alike wherever a matrix puts them, so this is
// worked out once a model, not for every block of the board.
struct SharedCorners {
  std::vector<Vertex> corners;
  std::vector<uint32_t> triangles;
};

SharedCorners ShareCorners(const Mesh& mesh) {
  SharedCorners shared;
  std::unordered_map<Vertex, uint32_t, VertexBytes, VertexBytes> index;
  for (const Vertex& v : mesh.vertices) {
    const auto [at, added] = index.try_emplace(v, static_cast<uint32_t>(shared.corners.size()));
    if (added) shared.corners.push_back(v);
    shared.triangles.push_back(at->second);
  }
  return shared;
}

// Whether some camera within kEyeSlack of `eye` sees the front of a face with
// this normal (not made unit) through this point.
bool FacesTowards(const glm::vec3& normal, const glm::vec3& point, const glm::vec3& eye) {
  const float length = glm::length(normal);
  return length > 0.0f && glm::dot(normal, eye - point) > -kEyeSlack * length;
}

// Appends the model's triangles that can be seen, in world space, to `part`;
// the corners they use once each. A mirroring matrix turns the faces inside
// out; two corners of each triangle swap so they face out again.
void AppendInWorld(const SharedCorners& model, const glm::mat4& world, const glm::vec3& eye,
                   const BoardSolids& solids, MergedPart& part) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
  std::vector<Vertex> placed;
  placed.reserve(model.corners.size());
  for (const Vertex& v : model.corners)
    placed.push_back(
        {glm::vec3(world * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal, v.colour});
  constexpr uint32_t kNotYet = ~0u;
  std::vector<uint32_t> stored(placed.size(), kNotYet);  // a corner's index in `part`
  for (size_t i = 0; i + 2 < model.triangles.size(); i += 3) {
    uint32_t corner[3] = {model.triangles[i], model.triangles[i + 1], model.triangles[i + 2]};
    if (mirrored) std::swap(corner[1], corner[2]);
    const glm::vec3 &a = placed[corner[0]].position, &b = placed[corner[1]].position,
                    &c = placed[corner[2]].position;
    // The corners turn about the face's outward normal (as the models make them).
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (!FacesTowards(normal, a, eye) || solids.Hides(a, b, c, normal)) continue;
    for (uint32_t k : corner) {
      if (stored[k] == kNotYet) {
        stored[k] = static_cast<uint32_t>(part.vertices.size());
        part.vertices.push_back(placed[k]);
      }
      part.indices.push_back(stored[k]);
    }
  }
}

}  // namespace

std::vector<MergedPart> MergeBoard(const std::vector<DrawItem>& items, const glm::vec3& eye) {
  BoardSolids solids;
  std::map<const Mesh*, SharedCorners> models;
  for (const DrawItem& item : items) {
    const Mesh* mesh = FindModel(item.mesh);
    if (!mesh) continue;
    for (const auto& box : mesh->boxes) solids.Add(box, item.world);
    if (!models.count(mesh)) models.emplace(mesh, ShareCorners(*mesh));
  }
  std::map<std::string, MergedPart> byMaterial;
  for (const DrawItem& item : items) {
    const Mesh* mesh = FindModel(item.mesh);
    if (!mesh) continue;
    MergedPart& part = byMaterial[item.material];
    part.material = item.material;
    AppendInWorld(models.at(mesh), item.world, eye, solids, part);
  }
  std::vector<MergedPart> parts;
  for (auto& [name, part] : byMaterial) parts.push_back(std::move(part));
  return parts;
}

StaticBatch::~StaticBatch() { Release(); }

void StaticBatch::Release() {
  for (Part& part : parts_) ReleaseMesh(part.mesh);
  parts_.clear();
}

bool StaticBatch::Same(const std::vector<DrawItem>& items, const glm::vec3& eye) const {
  if (items.size() != merged_.size() || glm::distance(eye, mergedEye_) > kEyeSlack) return false;
  for (size_t i = 0; i < items.size(); ++i) {
    const Key& k = merged_[i];
    if (k.object != items[i].object || k.world != items[i].world || k.mesh != items[i].mesh ||
        k.material != items[i].material)
      return false;
  }
  return true;
}

void StaticBatch::Update(const std::vector<DrawItem>& items, const glm::vec3& eye, GlState& gl) {
  if (Same(items, eye)) return;
  merged_.clear();
  for (const DrawItem& item : items)
    merged_.push_back({item.object, item.mesh, item.material, item.world});
  mergedEye_ = eye;
  Rebuild(items, eye, gl);
}

void StaticBatch::Rebuild(const std::vector<DrawItem>& items, const glm::vec3& eye, GlState& gl) {
  Release();
  for (const MergedPart& part : MergeBoard(items, eye)) {
    if (part.indices.empty()) continue;
    parts_.push_back(
        {FindMaterial(part.material), UploadIndexedMesh(part.vertices, part.indices, gl)});
  }
}

}  // namespace rookery::render
