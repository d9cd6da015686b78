// The board itself: floor blocks, walls and the water under the board.
#include "ModelParts.h"

namespace rookery::render {
namespace {

// Palette weights (see Materials.h): main surface, secondary surface, details.
const glm::vec3 kMain(1, 0, 0), kSecondary(0, 1, 0), kDetail(0, 0, 1);

// A floor block 5 x 5 across and 2.4 deep with its top face on the origin. It is
// built lying on its back (Z up) because the decoration stands every block upright
// with the turn (-90, k * 90, 0). The details sit off-centre so that the quarter
// turns vary the board.
Mesh Floor() {
  MeshBuilder b;
  b.PushRotate(90.0f, {1, 0, 0});
  b.Colour(kMain).TaperedBox({0.0f, -0.25f, 0.0f}, {4.98f, 0.5f, 4.98f}, 0.95f);
  b.Colour(kSecondary).TaperedBox({0.0f, -1.45f, 0.0f}, {4.9f, 1.9f, 4.9f}, 1.0f);
  b.Colour(kSecondary * 0.85f).Box({1.2f, -1.6f, 2.42f}, {1.4f, 0.8f, 0.12f});
  b.Colour(kMain * 0.93f).Box({-0.9f, 0.0f, -0.7f}, {2.0f, 0.04f, 1.6f});
  const glm::vec3 spots[] = {
      {1.4f, 0, 1.3f}, {1.7f, 0, 0.8f}, {-1.5f, 0, 1.5f}, {0.9f, 0, -1.6f}, {-1.7f, 0, -1.2f}};
  for (int i = 0; i < 5; ++i) {
    const float size = 0.3f + 0.25f * Scatter(i);
    b.Colour(kDetail).Prism(spots[i], size, size * 0.4f, 0.12f + 0.15f * Scatter(i + 9), 5,
                            30.0f * i);
  }
  b.Pop();
  return b.Build();
}

// A stone wall block with battlements, filling its cell.
Mesh Wall() {
  MeshBuilder b;
  const glm::vec3 stone = Hex(0x9a948a), dark = Hex(0x746e66), light = Hex(0xb4aea4);
  b.Colour(stone).TaperedBox({0.0f, 2.0f, 0.0f}, {4.9f, 4.0f, 4.9f}, 0.96f);
  b.Colour(dark).Box({0.0f, 4.15f, 0.0f}, {5.0f, 0.3f, 5.0f});
  for (int side = 0; side < 4; ++side) {
    b.PushRotate(90.0f * static_cast<float>(side), {0, 1, 0});
    for (int i = 0; i < 3; ++i) {
      const float r = Scatter(side * 5 + i);
      b.Colour(glm::mix(dark, light, r));
      b.Box({-1.4f + 1.4f * static_cast<float>(i) + 0.4f * r,
             0.8f + 1.2f * static_cast<float>(i % 2) + r, 2.42f},
            {1.2f, 0.7f, 0.12f});
    }
    b.Colour(stone).Box({-1.9f, 4.7f, 1.9f}, {1.1f, 0.8f, 1.1f});
    b.Pop();
  }
  return b.Build();
}

// A sheet of faceted water 180 x 180 units around the origin, gently uneven, in
// palette weights: main water, light crests, deep troughs.
Mesh Water() {
  MeshBuilder b;
  constexpr int kCells = 30;
  constexpr float kStep = 6.0f;
  auto height = [](int x, int z) { return 1.2f * (Scatter(x * 131 + z * 7) - 0.5f); };
  auto at = [&](int x, int z) {
    return glm::vec3((static_cast<float>(x) - kCells * 0.5f) * kStep, height(x, z),
                     (static_cast<float>(z) - kCells * 0.5f) * kStep);
  };
  for (int x = 0; x < kCells; ++x) {
    for (int z = 0; z < kCells; ++z) {
      const glm::vec3 a = at(x, z), c = at(x + 1, z), d = at(x + 1, z + 1), e = at(x, z + 1);
      for (const auto& [p, q, r] : {std::tuple{a, e, d}, std::tuple{a, d, c}}) {
        const float crest = glm::clamp((p.y + q.y + r.y) / 3.0f / 1.2f + 0.5f, 0.0f, 1.0f);
        b.Colour(glm::vec3(1.0f - crest * 0.6f, crest * 0.5f, (1.0f - crest) * 0.4f));
        b.Triangle(p, q, r);
      }
    }
  }
  return b.Build();
}

}  // namespace

void AddBoardModels(ModelTable& table) {
  table["floor"] = Floor;
  table["wall"] = Wall;
  table["water"] = Water;
}

}  // namespace rookery::render
