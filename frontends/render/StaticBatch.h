// The board's floor blocks and walls never move once a level is built, so they
// are merged into one vertex buffer per material, already in world space, and
// cost one draw each. The merge is made again only when the set of board pieces
// changes (a new level, a piece removed, moved or given another material).
#pragma once

#include <string>
#include <vector>

#include "frontends/render/DrawList.h"
#include "frontends/render/GpuMesh.h"
#include "frontends/render/models/Materials.h"

namespace rookery::render {

class StaticBatch {
 public:
  struct Part {
    const Material* material = nullptr;  // null: an unknown material, drawn plain
    GpuMesh mesh;
  };

  StaticBatch() = default;
  ~StaticBatch();
  StaticBatch(const StaticBatch&) = delete;
  StaticBatch& operator=(const StaticBatch&) = delete;

  // Merges `items` again when they differ from the last merge.
  // `instances` is the renderer's instance buffer (UploadMesh).
  void Update(const std::vector<DrawItem>& items, GLuint instances, GlState& gl);
  const std::vector<Part>& Parts() const { return parts_; }

 private:
  struct Key {
    eng::ObjectId object;
    std::string mesh, material;
    glm::mat4 world;
  };
  void Rebuild(const std::vector<DrawItem>& items, GLuint instances, GlState& gl);
  void Release();

  std::vector<Key> merged_;
  std::vector<Part> parts_;
};

}  // namespace rookery::render
