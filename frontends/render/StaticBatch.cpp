#include "StaticBatch.h"

#include <cstring>
#include <map>
#include <unordered_map>

#include "frontends/render/BoardSolids.h"
#include "frontends/render/models/Models.h"

namespace rookery::render {
namespace {

// A corner's bytes, so that corners computed alike from one model corner and
// one matrix are found equal.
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

// One material's part, each new corner added once.
class PartBuilder {
 public:
  explicit PartBuilder(const std::string& material) { part_.material = material; }
  void Add(const Vertex& v) {
    const auto [at, added] = index_.try_emplace(v, static_cast<uint32_t>(part_.vertices.size()));
    if (added) part_.vertices.push_back(v);
    part_.indices.push_back(at->second);
  }
  MergedPart Take() { return std::move(part_); }

 private:
  MergedPart part_;
  std::unordered_map<Vertex, uint32_t, VertexBytes, VertexBytes> index_;
};

// Whether some camera within kEyeSlack of `eye` sees the front of a face with
// this normal (not made unit) through this point.
bool FacesTowards(const glm::vec3& normal, const glm::vec3& point, const glm::vec3& eye) {
  const float length = glm::length(normal);
  return length > 0.0f && glm::dot(normal, eye - point) > -kEyeSlack * length;
}

// The model's triangles in world space that can be seen. A mirroring matrix
// turns the faces inside out; two corners of each triangle swap so they face
// out again.
void AppendInWorld(const Mesh& mesh, const glm::mat4& world, const glm::vec3& eye,
                   const BoardSolids& solids, PartBuilder& out) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
  const std::vector<Vertex>& in = mesh.vertices;
  for (size_t i = 0; i + 2 < in.size(); i += 3) {
    Vertex corners[3];
    for (size_t k = 0; k < 3; ++k) {
      const Vertex& v = in[i + k];
      corners[k] = {glm::vec3(world * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal,
                    v.colour};
    }
    if (mirrored) std::swap(corners[1], corners[2]);
    const glm::vec3 &a = corners[0].position, &b = corners[1].position, &c = corners[2].position;
    // The corners turn about the face's outward normal (as the models make them).
    const glm::vec3 normal = glm::cross(b - a, c - a);
    if (!FacesTowards(normal, a, eye) || solids.Hides(a, b, c, normal)) continue;
    for (const Vertex& corner : corners) out.Add(corner);
  }
}

}  // namespace

std::vector<MergedPart> MergeBoard(const std::vector<DrawItem>& items, const glm::vec3& eye) {
  BoardSolids solids;
  for (const DrawItem& item : items) {
    if (const Mesh* mesh = FindModel(item.mesh)) {
      for (const auto& box : mesh->boxes) solids.Add(box, item.world);
    }
  }
  std::map<std::string, PartBuilder> byMaterial;
  for (const DrawItem& item : items) {
    if (const Mesh* mesh = FindModel(item.mesh))
      AppendInWorld(*mesh, item.world, eye, solids,
                    byMaterial.try_emplace(item.material, item.material).first->second);
  }
  std::vector<MergedPart> parts;
  for (auto& [name, builder] : byMaterial) parts.push_back(builder.Take());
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
