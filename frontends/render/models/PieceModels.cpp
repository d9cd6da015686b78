// The board pieces that do not walk: sword, lever, door, lever targets, trap,
// barrel, hole rim and the one-way portal with its exit.
#include "ModelParts.h"

namespace rookery::render {
namespace {

// A sword stuck point-down in a small stone, glowing gold at the hilt.
Mesh Sword() {
  MeshBuilder b;
  b.Colour(Hex(0x8a8680)).TaperedBox({0.0f, 0.35f, 0.0f}, {1.8f, 0.7f, 1.6f}, 0.7f);
  b.Colour(Hex(0x6a665f)).Box({0.5f, 0.2f, 0.6f}, {0.8f, 0.4f, 0.7f});
  b.PushTranslate({0.0f, 3.9f, 0.0f}).PushRotate(180.0f, {0, 0, 1}).PushScale(glm::vec3(1.6f));
  SwordParts(b, 2.1f, Hex(0xe6eef6), Hex(0xf0c040));
  b.Pop(3);
  b.Colour(Hex(0x40c0ff)).Sphere({0.0f, 4.05f, 0.0f}, glm::vec3(0.2f), 2, 6);
  return b.Build();
}

// The base is symmetric under a quarter turn about Z, so only the handle changes
// when the lever object is turned to (0, 0, -90).
Mesh Lever() {
  MeshBuilder b;
  b.Colour(Hex(0x8a8478)).Box({0.0f, 0.0f, 0.0f}, {2.6f, 2.6f, 2.6f});
  b.Colour(Hex(0x6a6458)).Box({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.9f});
  // A red plate on top and a green one on the left face: the throw turns the
  // lever a quarter to the right, which brings the green plate on top.
  b.Colour(Hex(0xd83a2a)).Box({0.0f, 1.32f, 0.0f}, {2.0f, 0.1f, 2.0f});
  b.Colour(Hex(0x3ac84a)).Box({-1.32f, 0.0f, 0.0f}, {0.1f, 2.0f, 2.0f});
  b.PushRotate(90.0f, {1, 0, 0}).Colour(Hex(0x4a4038));
  b.Prism({0.0f, -1.6f, 0.0f}, 0.7f, 0.7f, 3.2f, 8, 22.5f);
  b.Pop();
  b.PushRotate(40.0f, {0, 0, 1}).Colour(Hex(0x8a5a30));
  b.Prism({0.0f, 0.0f, 0.0f}, 0.22f, 0.18f, 3.4f, 6);
  b.Colour(Hex(0xe03030)).Sphere({0.0f, 3.55f, 0.0f}, glm::vec3(0.48f), 3, 8);
  b.Pop();
  return b.Build();
}

Mesh DoorFrame() {
  MeshBuilder b;
  const glm::vec3 stone = Hex(0x8c8478), dark = Hex(0x6a6258);
  for (float side : {-1.0f, 1.0f}) {
    b.Colour(stone).Box({side * 2.85f, 2.7f, 0.0f}, {0.6f, 5.4f, 1.0f});
    b.Colour(dark).Box({side * 2.85f, 0.2f, 0.0f}, {0.8f, 0.4f, 1.2f});
  }
  b.Colour(stone).Box({0.0f, 5.6f, 0.0f}, {6.5f, 0.6f, 1.1f});
  b.Colour(Hex(0xf0c040)).Box({0.0f, 5.6f, 0.58f}, {0.7f, 0.4f, 0.08f});
  return b.Build();
}

Mesh DoorLeaf() {
  MeshBuilder b;
  for (int i = 0; i < 4; ++i) {
    const float x = -0.94f + 0.625f * static_cast<float>(i);
    b.Colour(i % 2 ? Hex(0x8a5a32) : Hex(0x9a6a3c)).Box({x, 0.0f, 0.0f}, {0.6f, 5.0f, 0.36f});
  }
  b.Colour(Hex(0x3a3a40));
  for (float y : {-1.6f, 1.6f}) b.Box({0.0f, y, 0.0f}, {2.5f, 0.32f, 0.46f});
  for (float z : {-0.26f, 0.26f}) b.Box({0.0f, 0.0f, z}, {0.3f, 0.3f, 0.1f});
  // A red bar through the leaf: a shut door shows one bar across its doorway,
  // an open one (its leaves turned to the frame's sides) only their ends.
  b.Colour(Hex(0xd83a2a)).Box({0.0f, -0.4f, 0.0f}, {2.5f, 0.5f, 0.8f});
  return b.Build();
}

// A lumpy boulder that fills its cell.
Mesh Rock() {
  MeshBuilder b;
  const glm::vec3 lumps[] = {{0.0f, 1.6f, 0.0f},
                             {1.1f, 1.0f, 0.6f},
                             {-1.0f, 1.1f, -0.5f},
                             {0.4f, 2.6f, -0.3f},
                             {-0.6f, 0.8f, 1.0f}};
  for (int i = 0; i < 5; ++i) {
    b.Colour(glm::mix(Hex(0x8a8070), Hex(0x6a6258), Scatter(i)));
    b.Sphere(lumps[i],
             glm::vec3(2.0f - 0.25f * static_cast<float>(i)) * glm::vec3(1.0f, 0.8f, 1.0f), 3, 7);
  }
  b.Colour(Hex(0x5d8a3a)).Sphere({0.3f, 3.2f, -0.2f}, {0.9f, 0.3f, 0.8f}, 2, 6);
  return b.Build();
}

// A portcullis between two stone posts.
Mesh Gate() {
  MeshBuilder b;
  for (float side : {-1.0f, 1.0f})
    b.Colour(Hex(0x8c8478)).Box({side * 2.2f, 2.4f, 0.0f}, {0.9f, 4.8f, 1.2f});
  b.Colour(Hex(0x7a7268)).Box({0.0f, 4.9f, 0.0f}, {5.3f, 0.7f, 1.3f});
  b.Colour(Hex(0x44444c));
  for (int i = 0; i < 5; ++i)
    b.Box({-1.4f + 0.7f * static_cast<float>(i), 2.4f, 0.0f}, {0.18f, 4.6f, 0.18f});
  for (float y : {1.0f, 2.4f, 3.8f}) b.Box({0.0f, y, 0.0f}, {3.6f, 0.16f, 0.22f});
  b.Colour(Hex(0x9aa0a8));
  for (int i = 0; i < 5; ++i)
    b.Prism({-1.4f + 0.7f * static_cast<float>(i), 0.0f, 0.0f}, 0.0f, 0.12f, 0.2f, 4);
  return b.Build();
}

Mesh Trap() {
  MeshBuilder b;
  b.Colour(Hex(0x3a3a42)).Box({0.0f, 0.12f, 0.0f}, {4.4f, 0.24f, 4.4f});
  b.Colour(Hex(0x8a2a20)).Box({0.0f, 0.25f, 0.0f}, {3.8f, 0.04f, 3.8f});
  for (int x = -1; x <= 1; ++x) {
    for (int z = -1; z <= 1; ++z) {
      const glm::vec3 at(1.3f * static_cast<float>(x), 0.24f, 1.3f * static_cast<float>(z));
      b.Colour(Hex(0xc8ccd4)).Cone(at, 0.42f, 1.7f + 0.3f * Scatter(x * 3 + z), 5);
      b.Colour(Hex(0xb02020)).Cone(at + glm::vec3(0.0f, 1.25f, 0.0f), 0.1f, 0.7f, 5);
    }
  }
  return b.Build();
}

// A red barrel lying along X, centred on its origin so that it rolls about X.
Mesh Barrel() {
  MeshBuilder b;
  b.PushRotate(-90.0f, {0, 0, 1});
  b.Colour(Hex(0xc82a22)).Prism({0.0f, -1.7f, 0.0f}, 1.7f, 1.95f, 1.7f, 12);
  b.Prism({0.0f, 0.0f, 0.0f}, 1.95f, 1.7f, 1.7f, 12);
  b.Colour(Hex(0x3a3434));
  for (float y : {-1.35f, 0.95f}) b.Prism({0.0f, y, 0.0f}, 1.9f, 1.96f, 0.4f, 12);
  b.Colour(Hex(0xffd040));
  for (float y : {-1.75f, 1.65f}) b.Prism({0.0f, y, 0.0f}, 0.7f, 0.7f, 0.1f, 6);
  b.Pop();
  b.Colour(Hex(0xf4f0e0)).Box({0.0f, 0.0f, 1.9f}, {0.5f, 0.5f, 0.1f});
  return b.Build();
}

// Broken edges of a pit: dark walls down from the floor and rubble on the rim.
Mesh Hole() {
  MeshBuilder b;
  for (int side = 0; side < 4; ++side) {
    b.PushRotate(90.0f * static_cast<float>(side), {0, 1, 0});
    b.Colour(Hex(0x2a2420)).Box({0.0f, -1.5f, 2.35f}, {4.9f, 3.0f, 0.3f});
    for (int i = 0; i < 4; ++i) {
      const float r = Scatter(side * 7 + i);
      b.Colour(glm::mix(Hex(0x6a6258), Hex(0x8a8070), r));
      b.Sphere({-1.8f + 1.2f * static_cast<float>(i), 0.1f, 2.25f}, {0.45f + 0.2f * r, 0.3f, 0.4f},
               2, 5);
    }
    b.Pop();
  }
  return b.Build();
}

// The one-way portal: a purple vortex in a stone ring.
Mesh Portal() {
  MeshBuilder b;
  b.Colour(Hex(0x6a6470));
  for (int i = 0; i < 10; ++i) {
    b.PushRotate(36.0f * static_cast<float>(i), {0, 1, 0});
    b.TaperedBox({0.0f, 0.3f, 2.0f}, {1.2f, 0.6f, 0.7f}, 0.8f);
    b.Pop();
  }
  b.Colour(Hex(0x3a1060)).Cylinder({0.0f, 0.02f, 0.0f}, 1.9f, 0.12f, 12);
  for (int arm = 0; arm < 4; ++arm) {
    for (int k = 0; k < 5; ++k) {
      const float t = static_cast<float>(k) / 5.0f;
      const float a = glm::radians(90.0f * static_cast<float>(arm) + 200.0f * t);
      b.Colour(glm::mix(Hex(0xe080ff), Hex(0x8030d0), t));
      b.PushTranslate({std::cos(a) * 1.6f * (1.0f - t), 0.18f, std::sin(a) * 1.6f * (1.0f - t)});
      b.PushRotate(-glm::degrees(a), {0, 1, 0});
      b.Box({0, 0, 0}, {0.3f, 0.08f, 0.7f - 0.4f * t});
      b.Pop(2);
    }
  }
  b.Colour(Hex(0xffd0ff)).Sphere({0.0f, 0.3f, 0.0f}, {0.4f, 0.2f, 0.4f}, 2, 6);
  return b.Build();
}

// The portal's exit: a cyan ring of crystals on pillars.
Mesh PortalExit() {
  MeshBuilder b;
  b.Colour(Hex(0x8a96a0)).Cylinder({0.0f, 0.0f, 0.0f}, 2.2f, 0.25f, 12);
  b.Colour(Hex(0x40e0f0)).Cylinder({0.0f, 0.25f, 0.0f}, 1.6f, 0.05f, 12);
  for (int i = 0; i < 4; ++i) {
    const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
    const glm::vec3 at(std::cos(a) * 1.9f, 0.25f, std::sin(a) * 1.9f);
    b.Colour(Hex(0x8a96a0)).Box(at + glm::vec3(0.0f, 0.5f, 0.0f), {0.5f, 1.0f, 0.5f});
    b.Colour(Hex(0x60f0ff)).Prism(at + glm::vec3(0.0f, 1.0f, 0.0f), 0.3f, 0.0f, 0.9f, 4, 45.0f);
  }
  b.Colour(Hex(0xc0ffff));
  b.Extrude({{-0.3f, 0.0f},
             {0.3f, 0.0f},
             {0.3f, 0.6f},
             {0.7f, 0.6f},
             {0.0f, 1.3f},
             {-0.7f, 0.6f},
             {-0.3f, 0.6f}},
            -0.1f, 0.1f);
  return b.Build();
}

}  // namespace

void AddPieceModels(ModelTable& table) {
  table["sword"] = Sword;
  table["lever"] = Lever;
  table["door_frame"] = DoorFrame;
  table["door_leaf"] = DoorLeaf;
  table["rock"] = Rock;
  table["gate"] = Gate;
  table["trap"] = Trap;
  table["barrel"] = Barrel;
  table["hole"] = Hole;
  table["portal"] = Portal;
  table["portal_exit"] = PortalExit;
}

}  // namespace rookery::render
