// Shared pieces for the model files: the table they fill and a few parts that
// several models use.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "MeshBuilder.h"

namespace rookery::render {

using ModelTable = std::map<std::string, std::function<Mesh()>>;

void AddHeroModels(ModelTable& table);
void AddCreatureModels(ModelTable& table);
void AddPieceModels(ModelTable& table);
void AddBoardModels(ModelTable& table);
void AddMarkerModels(ModelTable& table);

// 0xRRGGBB to a colour.
inline glm::vec3 Hex(uint32_t rgb) {
  return glm::vec3(static_cast<float>((rgb >> 16) & 0xff), static_cast<float>((rgb >> 8) & 0xff),
                   static_cast<float>(rgb & 0xff)) /
         255.0f;
}

// Two eyes on a face at height y, looking along +Z from depth z.
inline void Eyes(MeshBuilder& b, float y, float z, float apart, float size,
                 const glm::vec3& colour) {
  b.Colour(colour);
  for (float side : {-1.0f, 1.0f}) b.Box({side * apart, y, z}, {size, size, 0.1f});
}

// A sword blade with guard and grip, tip up, hilt at the origin.
void SwordParts(MeshBuilder& b, float length, const glm::vec3& blade, const glm::vec3& hilt);

// A small deterministic pseudo-random value in [0, 1) for scattering details.
inline float Scatter(int i) {
  uint32_t x = static_cast<uint32_t>(i) * 2654435761u + 0x9e3779b9u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return static_cast<float>(x & 0xffffff) / 16777216.0f;
}

}  // namespace rookery::render
