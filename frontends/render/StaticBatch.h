// The board's floor blocks and walls never move once a level is built, so they
// are merged into one indexed mesh per material, already in world space, and
// cost one draw each. The merge leaves out every face turned away from the
// camera (the camera stays put through a level), so the renderer neither shades
// nor sets up the half of the board it would cull anyway, and the faces hidden
// inside the models' boxes (BoardSolids), which it would draw. The merge is made
// again when the set of board pieces changes (a new level, a piece removed,
// moved or given another material) or the camera moves.
#pragma once

#include <string>
#include <vector>

#include "frontends/render/DrawList.h"
#include "frontends/render/GpuMesh.h"
#include "frontends/render/models/Materials.h"

namespace rookery::render {

// One material's share of the merged board: each corner once, shared by the
// triangles that meet there.
struct MergedPart {
  std::string material;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three a triangle
};

// How far the camera may move from where the board was merged before the merge
// must be made again: a face kept is turned towards every point this near.
constexpr float kEyeSlack = 2.0f;

// The items' models in world space, by material in name order, without the
// faces that no camera within kEyeSlack of `eye` sees the front of and those
// inside a box of the models.
std::vector<MergedPart> MergeBoard(const std::vector<DrawItem>& items, const glm::vec3& eye);

class StaticBatch {
 public:
  struct Part {
    const Material* material = nullptr;  // null: an unknown material, drawn plain
    GpuMesh mesh;                        // indexed, in world space (UseIdentityCopy)
  };

  StaticBatch() = default;
  ~StaticBatch();
  StaticBatch(const StaticBatch&) = delete;
  StaticBatch& operator=(const StaticBatch&) = delete;

  // Merges `items` again when they differ from the last merge, or the camera at
  // `eye` has moved too far from where it was then.
  void Update(const std::vector<DrawItem>& items, const glm::vec3& eye, GlState& gl);
  const std::vector<Part>& Parts() const { return parts_; }

 private:
  struct Key {
    eng::ObjectId object;
    std::string mesh, material;
    glm::mat4 world;
  };
  bool Same(const std::vector<DrawItem>& items, const glm::vec3& eye) const;
  void Rebuild(const std::vector<DrawItem>& items, const glm::vec3& eye, GlState& gl);
  void Release();

  std::vector<Key> merged_;
  glm::vec3 mergedEye_{0.0f};
  std::vector<Part> parts_;
};

}  // namespace rookery::render
