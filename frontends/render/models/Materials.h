// Materials: what a mesh renderer's material name does to a model's colours.
//
// A material is a palette of three colours. A vertex's colour (r, g, b) is read as
// weights: the drawn colour is r * red + g * green + b * blue. The material
// "default" maps each channel to itself, so plain models keep their own colours.
// Palette meshes ("floor", "water") are built from pure weights instead: their
// red channel is the main surface, green the secondary surface, blue the details.
//
// Names:
//   "default"                   the model's own colours
//   "grass0", "grass1", "grass2" green meadow; 1 with yellow flowers, 2 with red flowers
//   "stone0", "stone1", "stone2" grey paving; 1 mossy, 2 dark slate with rust
//   "sand0", "sand1", "sand2"    desert sand; 1 with shells, 2 reddish with pebbles
//   "snow0", "snow1", "snow2"    snow; 1 with ice, 2 with frozen moss
//   "water"                     water under the board (for the "water" mesh)
//   "glow"                      the model's own colours, unlit (indicators, portal cores)
//   "fx_red", "fx_orange", "fx_gold", "fx_blue", "fx_white", "fx_green", "fx_purple",
//   "fx_grey"                    unlit tints for particles (white particle meshes)
//   "dim"                       the model's own colours, darkened (locked previews)
// The decoration's four material sets are {grass0..2}, {stone0..2}, {sand0..2} and
// {snow0..2}, in that order.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace rookery::render {

struct Material {
  glm::vec3 red{1.0f, 0.0f, 0.0f};
  glm::vec3 green{0.0f, 1.0f, 0.0f};
  glm::vec3 blue{0.0f, 0.0f, 1.0f};
  float emission = 0.0f;  // 0 fully lit, 1 drawn at full colour whatever the light
  float alpha = 1.0f;

  glm::vec3 Apply(const glm::vec3& vertexColour) const {
    return vertexColour.x * red + vertexColour.y * green + vertexColour.z * blue;
  }
};

// The named material; an unknown name yields nullptr.
const Material* FindMaterial(const std::string& name);
// The material as the high-contrast look draws it: the decoration's floors
// plain and dark with near-black sides, so that the seams between cells and
// the pieces on them stand out; the water in `sky`, unlit; every other
// material as it is.
const Material& HighContrast(const Material& material);
std::vector<std::string> MaterialNames();

}  // namespace rookery::render
