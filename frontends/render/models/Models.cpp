/*
 * Builds models by name on first request and keeps them. The Add functions fill a table of recipes
 * once; FindModel runs a recipe when its name has not been built yet, stores the mesh, and hands
 * out the same pointer from then on.
 */
#include "Models.h"

#include <memory>

#include "ModelParts.h"

namespace rookery::render {
namespace {

const ModelTable& Table() {
  static const ModelTable table = [] {
    ModelTable t;
    AddHeroModels(t);
    AddCreatureModels(t);
    AddPieceModels(t);
    AddBoardModels(t);
    AddMarkerModels(t);
    return t;
  }();
  return table;
}

}  // namespace

void SwordParts(MeshBuilder& b, float length, const glm::vec3& blade, const glm::vec3& hilt) {
  b.Colour(hilt);
  b.Box({0.0f, -0.35f, 0.0f}, {0.16f, 0.7f, 0.16f});
  b.Sphere({0.0f, -0.75f, 0.0f}, glm::vec3(0.16f), 2, 4);
  b.Box({0.0f, 0.05f, 0.0f}, {0.9f, 0.14f, 0.22f});
  b.Colour(blade);
  // With length 2 the tip is at 2.12 and the blade narrows from 1.77. The length must exceed 0.35
  // to keep those shoulders above the blade's base.
  const float w = 0.14f, tip = 0.12f + length;
  b.Extrude({{-w, 0.12f}, {w, 0.12f}, {w, tip - 0.35f}, {0.0f, tip}, {-w, tip - 0.35f}}, -0.05f,
            0.05f);
}

const Mesh* FindModel(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Mesh>> built;
  if (auto found = built.find(name); found != built.end()) return found->second.get();
  const auto recipe = Table().find(name);
  if (recipe == Table().end()) return nullptr;
  return (built[name] = std::make_unique<Mesh>(recipe->second())).get();
}

std::vector<std::string> ModelNames() {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : Table()) names.push_back(name);
  return names;
}

}  // namespace rookery::render
