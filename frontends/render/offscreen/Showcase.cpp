/*
 * Lays out a fixed board of models with a camera, water, a star badge and a panel that moves with
 * the camera. A table of names drives the layout: each cell's row and column give its position and
 * floor material, and its name selects either a single mesh or a small assembly such as the door.
 * The pieces are collected on the way and returned, leaving out walls, bare floor and the hole.
 */
#include "Showcase.h"

namespace rookery::render {
namespace {

// The model's name also becomes the object's name, and the position is relative to the parent if
// one is given.
eng::GameObject MeshObject(eng::World& world, const std::string& model, const std::string& material,
                           const glm::vec3& position, eng::GameObject parent = {}) {
  eng::GameObject object = world.CreateObject(model, parent);
  object.SetLocalPosition(position);
  object.Raw().mesh = eng::MeshRenderer{model, material, 0};
  return object;
}

}  // namespace

std::vector<ShowcasePiece> BuildShowcase(eng::World& world) {
  eng::GameObject camera = world.CreateObject("Main Camera");
  // At 55 degrees down from height 56 the view's centre line meets the floor 56 / tan 55 = 39
  // units ahead, at about z = 1, close to the board's centre.
  camera.SetPosition({0.0f, 56.0f, -38.0f});
  camera.SetEulerAngles({55.0f, 0.0f, 0.0f});
  camera.Raw().camera = eng::Camera{42.0f, 0.3f, 1000.0f, true, {0.18f, 0.56f, 0.79f, 1.0f}};

  // An empty name means bare floor, except at row 4, column 2, which takes the hole. "door" is not
  // a model name but is assembled below from a frame and two leaves.
  const char* rows[7][5] = {
      {"wall", "knight2", "princess", "knight3", "wall"},
      {"goblin", "skeleton", "sword", "trap", "lever"},
      {"door", "rock", "gate", "barrel", "portal"},
      {"knight4", "knight5", "knight1", "knight6", "knight7"},
      {"portal_exit", "guard", "", "knight8", "knight9"},
      {"boss_ogre", "", "knight10", "boss_lord", ""},
      {"wall", "sky", "kill", "notkill", "wall"},
  };
  const char* sets[] = {"grass", "stone", "sand", "snow"};
  MeshObject(world, "water", "water", {0.0f, -4.0f, 0.0f});
  std::vector<ShowcasePiece> pieces;
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Row 0 is the far side of the board: row 0, column 0 lies at (-10, 0, 15) and row 6, column
      // 4 at (10, 0, -15).
      const glm::vec3 cell(5.0f * static_cast<float>(col - 2), 0.0f,
                           5.0f * static_cast<float>(3 - row));
      const std::string model = rows[row][col];
      // No floor block is laid here, as it would cover the pit.
      if (row == 4 && col == 2) {
        MeshObject(world, "hole", "default", cell);
        continue;
      }
      // Rows choose the set and diagonals the variant: row 5, column 2 gives sets[1] and 7 % 3 =
      // 1, so "stone1".
      const std::string material = sets[row % 4] + std::to_string((row + col) % 3);
      MeshObject(world, "floor", material, cell)
          .SetLocalEulerAngles({-90.0f, 90.0f * static_cast<float>(col), 0.0f});
      if (model.empty() || model == "wall") {
        if (!model.empty()) MeshObject(world, model, "default", cell);
        continue;
      }
      // The cell centre on the floor is recorded, even for the barrel, whose object stands 2 units
      // higher.
      pieces.push_back({model, cell});
      if (model == "door") {
        eng::GameObject door = MeshObject(world, "door_frame", "default", cell);
        MeshObject(world, "door_leaf", "default", {-1.25f, 2.5f, 0.0f}, door);
        MeshObject(world, "door_leaf", "default", {1.25f, 2.5f, 0.0f}, door);
      } else if (model == "barrel") {
        // The mesh hangs under a parent at height 2, the barrel's radius, so it rests on the floor
        // and can roll about its own centre.
        eng::GameObject barrel = world.CreateObject("barrel");
        barrel.SetLocalPosition(cell + glm::vec3(0.0f, 2.0f, 0.0f));
        MeshObject(world, "barrel", "default", {0.0f, 0.0f, 0.0f}, barrel);
      } else if (model == "guard") {
        MeshObject(world, "guard", "default", cell);
        MeshObject(world, "guard_aura", "glow", cell);
      } else {
        eng::GameObject piece = MeshObject(world, model, "default", cell);
        // The boss looks are built at twice the size, so 0.7 leaves them 1.4 times as large as the
        // other figures.
        if (model.starts_with("boss")) piece.SetLocalScale(glm::vec3(0.7f));
        if (model == "kill" || model == "notkill" || model == "sky")
          piece.Raw().mesh->material = "glow";
      }
    }
  }
  eng::GameObject stars = MeshObject(world, "stars3", "default", {0.0f, 6.5f, 0.0f});
  stars.SetEulerAngles({40.0f, 0.0f, 0.0f});

  // A panel fixed to the camera, like the interface, near the top of the picture.
  eng::GameObject panel = world.CreateObject("panel", camera);
  panel.SetLocalPosition({0.0f, 6.2f, 20.0f});
  panel.Raw().sprite = eng::SpriteRenderer{"panel", {0.1f, 0.15f, 0.3f, 0.75f}, {8.0f, 1.8f}, 1};
  eng::GameObject label = world.CreateObject("t_levelText", panel);
  // The camera looks along +Z, so a small negative Z sets the text just in front of the panel.
  label.SetLocalPosition({0.5f, 0.0f, -0.01f});
  label.Raw().text3d =
      eng::TextMesh{"关卡 12 LEVEL МЫ", {1.0f, 0.9f, 0.4f, 1.0f}, 0.9f, eng::TextAnchor::Center, 2};
  eng::GameObject badge = world.CreateObject("circle", panel);
  badge.SetLocalPosition({-3.2f, 0.0f, -0.01f});
  badge.Raw().sprite = eng::SpriteRenderer{"ring", {0.2f, 1.0f, 0.3f, 0.9f}, {1.3f, 1.3f}, 2};
  return pieces;
}

}  // namespace rookery::render
