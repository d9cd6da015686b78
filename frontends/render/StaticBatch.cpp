#include "StaticBatch.h"

#include <map>

#include "frontends/render/models/Models.h"

namespace rookery::render {
namespace {

// The model's triangles in world space. A mirroring matrix turns the faces
// inside out; two corners of each triangle swap so they face out again.
void AppendInWorld(const Mesh& mesh, const glm::mat4& world, std::vector<Vertex>& out) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
  const size_t first = out.size();
  for (const Vertex& v : mesh.vertices) {
    out.push_back(
        {glm::vec3(world * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal, v.colour});
  }
  if (!mirrored) return;
  for (size_t i = first; i + 2 < out.size(); i += 3) std::swap(out[i + 1], out[i + 2]);
}

}  // namespace

StaticBatch::~StaticBatch() { Release(); }

void StaticBatch::Release() {
  for (Part& part : parts_) ReleaseMesh(part.mesh);
  parts_.clear();
}

void StaticBatch::Update(const std::vector<DrawItem>& items, GLuint instances, GlState& gl) {
  bool same = items.size() == merged_.size();
  for (size_t i = 0; same && i < items.size(); ++i) {
    const Key& k = merged_[i];
    same = k.object == items[i].object && k.world == items[i].world && k.mesh == items[i].mesh &&
           k.material == items[i].material;
  }
  if (same) return;
  merged_.clear();
  for (const DrawItem& item : items)
    merged_.push_back({item.object, item.mesh, item.material, item.world});
  Rebuild(items, instances, gl);
}

void StaticBatch::Rebuild(const std::vector<DrawItem>& items, GLuint instances, GlState& gl) {
  Release();
  std::map<std::string, std::vector<Vertex>> byMaterial;
  for (const DrawItem& item : items) {
    if (const Mesh* mesh = FindModel(item.mesh))
      AppendInWorld(*mesh, item.world, byMaterial[item.material]);
  }
  for (const auto& [name, vertices] : byMaterial)
    parts_.push_back({FindMaterial(name), UploadMesh(vertices, instances, gl)});
}

}  // namespace rookery::render
