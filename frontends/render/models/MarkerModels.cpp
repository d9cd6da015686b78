// What the arrow shows (the chevron, path markers and stop indicators), the level
// badges and the particles of the effects.
#include <cmath>

#include "ModelParts.h"

namespace rookery::render {
namespace {

const glm::vec3 kGold = Hex(0xffd23a);

// Lays an X-Y outline flat on the floor, its +Y pointing along +Z, at height y.
MeshBuilder& PushFlat(MeshBuilder& b, float y) {
  return b.PushTranslate({0.0f, y, 0.0f}).PushRotate(90.0f, {1, 0, 0});
}

Mesh Arrow() {
  MeshBuilder b;
  PushFlat(b, 0.3f).Colour(kGold);
  b.Extrude({{-1.2f, 2.2f}, {0.0f, 3.2f}, {1.2f, 2.2f}, {1.2f, 2.8f}, {0.0f, 3.8f}, {-1.2f, 2.8f}},
            0.0f, 0.15f);
  b.Pop(2);
  return b.Build();
}

// A path marker: a rounded dot with a forward notch, built in the X-Y plane and
// facing -Z, for markers pitched 90 degrees so that -Z faces up.
Mesh Marker() {
  MeshBuilder b;
  b.Colour(Hex(0xfff4c0)).Extrude(CircleOutline(0.7f, 8), -0.12f, 0.0f);
  b.Colour(kGold).Extrude(
      {{-0.5f, 0.2f}, {0.0f, 0.65f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0.0f, 0.95f}, {-0.5f, 0.5f}},
      -0.2f, -0.1f);
  return b.Build();
}

// A flat ring of `segments` boxes at height y.
void Ring(MeshBuilder& b, float radius, float width, float y, int segments,
          const glm::vec3& colour) {
  b.Colour(colour);
  for (int i = 0; i < segments; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(segments);
    b.PushRotate(a, {0, 1, 0});
    b.Box({0.0f, y, radius},
          {2.0f * 3.1416f * radius / static_cast<float>(segments) + 0.05f, 0.15f, width});
    b.Pop();
  }
}

// A stop on something the hero beats or takes: a green and gold crosshair.
Mesh Kill() {
  MeshBuilder b;
  Ring(b, 1.8f, 0.6f, 0.3f, 16, Hex(0x30e050));
  b.Colour(kGold);
  for (int i = 0; i < 4; ++i) {
    b.PushRotate(90.0f * static_cast<float>(i), {0, 1, 0});
    b.Box({0.0f, 0.34f, 1.6f}, {0.45f, 0.25f, 1.9f});
    b.Pop();
  }
  b.Cylinder({0.0f, 0.25f, 0.0f}, 0.45f, 0.25f, 8);
  return b.Build();
}

// A stop that loses the level: a red cross under a small skull.
Mesh NotKill() {
  MeshBuilder b;
  b.Colour(Hex(0xe02828));
  for (float turn : {45.0f, -45.0f}) {
    b.PushRotate(turn, {0, 1, 0});
    b.Box({0.0f, 0.3f, 0.0f}, {0.8f, 0.25f, 4.4f});
    b.Pop();
  }
  b.Colour(Hex(0xf4f0e6)).Sphere({0.0f, 1.6f, 0.0f}, {0.75f, 0.7f, 0.7f}, 4, 8);
  b.Box({0.0f, 1.05f, 0.1f}, {0.8f, 0.35f, 0.6f});
  for (float z : {-0.62f, 0.62f}) Eyes(b, 1.65f, z, 0.27f, 0.26f, Hex(0x200808));
  return b.Build();
}

// A stop in a hole: a blue arrow pointing down over a blue ring.
Mesh Sky() {
  MeshBuilder b;
  // White and orange: the indicator always stands over the blue water of a hole.
  Ring(b, 1.9f, 0.35f, 0.3f, 16, Hex(0xffffff));
  const std::vector<glm::vec2> arrow = {{-0.35f, 4.0f}, {-0.35f, 2.0f}, {-1.0f, 2.0f}, {0.0f, 0.7f},
                                        {1.0f, 2.0f},   {0.35f, 2.0f},  {0.35f, 4.0f}};
  for (float turn : {0.0f, 90.0f}) {
    b.PushRotate(turn, {0, 1, 0}).Colour(turn == 0.0f ? Hex(0xff8a1e) : Hex(0xe06a10));
    b.Extrude(arrow, -0.15f, 0.15f);
    b.Pop();
  }
  return b.Build();
}

// A pill in the X-Y plane: a bar of `half` each side of the origin with round
// ends of `radius`.
std::vector<glm::vec2> PillOutline(float half, float radius) {
  std::vector<glm::vec2> outline;
  constexpr int kSteps = 6;
  for (const float side : {1.0f, -1.0f}) {
    for (int i = 0; i <= kSteps; ++i) {
      const float a = glm::radians(-90.0f + 180.0f * static_cast<float>(i) / kSteps);
      outline.push_back({side * (half + radius * std::cos(a)), side * radius * std::sin(a)});
    }
  }
  return outline;
}

// `count` stars side by side, centred on the origin, facing -Z tilted 60 degrees
// up, so that a camera looking down on the board sees them face on. They stand
// on a dark plate that keeps them readable on snow and sand, and binds the rows
// of a badge into one.
Mesh Stars(int count) {
  MeshBuilder b;
  b.PushRotate(60.0f, {1, 0, 0});
  b.Colour(Hex(0x26364a))
      .Extrude(PillOutline(static_cast<float>(count - 1) * 0.65f, 0.8f), 0.14f, 0.22f);
  for (int i = 0; i < count; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 1.3f;
    b.PushTranslate({x, 0.0f, 0.0f});
    b.Colour(Hex(0x8a5a10)).Extrude(StarOutline(0.72f, 0.34f, 5), 0.0f, 0.12f);
    b.Colour(kGold).Extrude(StarOutline(0.58f, 0.26f, 5), -0.08f, 0.0f);
    b.Pop();
  }
  b.Pop();
  return b.Build();
}

Mesh Spark() {
  MeshBuilder b;
  b.Colour(glm::vec3(1.0f)).Sphere({0, 0, 0}, {0.35f, 0.5f, 0.35f}, 2, 4);
  return b.Build();
}

Mesh Shard() {
  MeshBuilder b;
  b.Colour(glm::vec3(1.0f)).Prism({0.0f, -0.4f, 0.0f}, 0.35f, 0.0f, 0.8f, 3);
  return b.Build();
}

Mesh Drop() {
  MeshBuilder b;
  b.Colour(glm::vec3(1.0f)).Sphere({0, 0, 0}, glm::vec3(0.35f), 3, 6);
  b.Cone({0.0f, 0.2f, 0.0f}, 0.25f, 0.45f, 6);
  return b.Build();
}

Mesh Cube() {
  MeshBuilder b;
  b.Colour(glm::vec3(1.0f)).Box({0, 0, 0}, glm::vec3(0.6f));
  return b.Build();
}

Mesh Confetti() {
  MeshBuilder b;
  b.Colour(glm::vec3(1.0f)).Box({0, 0, 0}, {0.7f, 0.08f, 0.4f});
  return b.Build();
}

}  // namespace

void AddMarkerModels(ModelTable& table) {
  table["arrow"] = Arrow;
  table["marker"] = Marker;
  table["kill"] = Kill;
  table["notkill"] = NotKill;
  table["sky"] = Sky;
  for (int count = 1; count <= 3; ++count) {
    table["stars" + std::to_string(count)] = [count] { return Stars(count); };
  }
  table["spark"] = Spark;
  table["shard"] = Shard;
  table["drop"] = Drop;
  table["cube"] = Cube;
  table["confetti"] = Confetti;
}

}  // namespace rookery::render
