/*
 * Keeps the fixed set of named materials and answers two questions about it: which material a name
 * stands for, and which one replaces it in the high-contrast look. The table is built on first use
 * and never changed afterwards, so the pointers handed out stay valid until the program exits. The
 * high-contrast lookup depends on this, because it recognises a material by its address, not by
 * its colours.
 */
#include "Materials.h"

#include <map>

#include "frontends/render/Look.h"

namespace rookery::render {
namespace {

Material Palette(glm::vec3 main, glm::vec3 secondary, glm::vec3 detail) {
  return Material{main, secondary, detail, 0.0f, 1.0f};
}

// Starts from the default material, whose channels map to themselves, so the model's hues survive:
// at factor 0.35 a vertex (1, 0.5, 0) comes out as (0.35, 0.175, 0).
Material Scaled(float factor, float emission) {
  Material m;
  m.red *= factor;
  m.green *= factor;
  m.blue *= factor;
  m.emission = emission;
  return m;
}

// Multiplies the vertex colour by the tint channel by channel, so a white vertex takes exactly the
// tint and a grey one a darker shade of it.
Material Tint(glm::vec3 colour) {
  return Material{{colour.x, 0, 0}, {0, colour.y, 0}, {0, 0, colour.z}, 1.0f, 1.0f};
}

const std::map<std::string, Material>& Table() {
  static const std::map<std::string, Material> table = {
      {"default", Material{}},
      {"grass0", Palette({0.42f, 0.72f, 0.30f}, {0.55f, 0.40f, 0.26f}, {0.36f, 0.64f, 0.26f})},
      {"grass1", Palette({0.45f, 0.74f, 0.32f}, {0.55f, 0.40f, 0.26f}, {0.98f, 0.86f, 0.30f})},
      {"grass2", Palette({0.38f, 0.68f, 0.30f}, {0.52f, 0.38f, 0.25f}, {0.92f, 0.36f, 0.36f})},
      {"stone0", Palette({0.66f, 0.66f, 0.68f}, {0.45f, 0.45f, 0.48f}, {0.58f, 0.58f, 0.60f})},
      {"stone1", Palette({0.62f, 0.64f, 0.62f}, {0.44f, 0.45f, 0.46f}, {0.40f, 0.60f, 0.30f})},
      {"stone2", Palette({0.46f, 0.48f, 0.54f}, {0.34f, 0.34f, 0.38f}, {0.66f, 0.44f, 0.30f})},
      {"sand0", Palette({0.93f, 0.82f, 0.58f}, {0.80f, 0.64f, 0.42f}, {0.88f, 0.76f, 0.52f})},
      {"sand1", Palette({0.94f, 0.84f, 0.60f}, {0.80f, 0.64f, 0.42f}, {0.98f, 0.93f, 0.88f})},
      {"sand2", Palette({0.90f, 0.72f, 0.52f}, {0.74f, 0.54f, 0.38f}, {0.56f, 0.50f, 0.46f})},
      {"snow0", Palette({0.94f, 0.96f, 1.00f}, {0.62f, 0.68f, 0.78f}, {0.86f, 0.90f, 0.96f})},
      {"snow1", Palette({0.92f, 0.95f, 1.00f}, {0.62f, 0.68f, 0.78f}, {0.62f, 0.84f, 0.96f})},
      {"snow2", Palette({0.90f, 0.93f, 0.96f}, {0.58f, 0.62f, 0.70f}, {0.46f, 0.62f, 0.52f})},
      {"water",
       Material{{0.16f, 0.48f, 0.78f}, {0.50f, 0.80f, 0.95f}, {0.10f, 0.30f, 0.60f}, 0.15f, 1.0f}},
      {"glow", Scaled(1.0f, 1.0f)},
      {"dim", Scaled(0.35f, 0.0f)},
      {"fx_red", Tint({1.0f, 0.25f, 0.2f})},
      {"fx_orange", Tint({1.0f, 0.6f, 0.15f})},
      {"fx_gold", Tint({1.0f, 0.85f, 0.3f})},
      {"fx_blue", Tint({0.45f, 0.75f, 1.0f})},
      {"fx_white", Tint({1.0f, 1.0f, 1.0f})},
      {"fx_green", Tint({0.4f, 1.0f, 0.45f})},
      {"fx_purple", Tint({0.75f, 0.45f, 1.0f})},
      {"fx_grey", Tint({0.62f, 0.58f, 0.55f})},
  };
  return table;
}

}  // namespace

const Material* FindMaterial(const std::string& name) {
  const auto found = Table().find(name);
  return found == Table().end() ? nullptr : &found->second;
}

// A copy of a floor material is not found here and comes back unchanged. In that case the result
// is the argument itself, so the argument must outlive it.
const Material& HighContrast(const Material& material) {
  static const std::map<const Material*, Material> floors = [] {
    std::map<const Material*, Material> made;
    for (const char* set : {"grass", "stone", "sand", "snow"}) {
      for (char variant : {'0', '1', '2'}) {
        // Each name put together here must exist in the table, as the pointer is used unchecked.
        const Material* floor = FindMaterial(std::string(set) + variant);
        // The surface's own hue, greyed and darkened; no flowers or pebbles.
        const glm::vec3 grey(glm::dot(floor->red, glm::vec3(0.30f, 0.59f, 0.11f)));
        // For "grass0" the grey is about 0.58 and the surface about (0.23, 0.29, 0.21).
        const glm::vec3 surface = glm::mix(grey, floor->red, 0.4f) * 0.45f;
        made[floor] = Palette(surface, glm::vec3(0.04f), surface);
      }
    }
    const glm::vec3 sky(Look::kHighContrastSky);
    made[FindMaterial("water")] = Material{sky, sky, sky, 1.0f, 1.0f};
    return made;
  }();
  const auto found = floors.find(&material);
  return found == floors.end() ? material : found->second;
}

// The names come out sorted, in the map's key order.
std::vector<std::string> MaterialNames() {
  std::vector<std::string> names;
  for (const auto& [name, material] : Table()) names.push_back(name);
  return names;
}

}  // namespace rookery::render
