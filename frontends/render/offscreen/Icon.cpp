// rookery_icon OUT.png SIZE CONTENT_DIR: the game's icon, the knight on a grass tile over
// water, drawn offscreen at SIZE x SIZE pixels (the desktop icons of the package).
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/World.h"
#include "frontends/render/Renderer.h"
#include "frontends/render/offscreen/OffscreenContext.h"

namespace {

// The view's centre line is pitched 32 degrees down from height 7.5 and drops 8 * tan 32 = 5 on
// its way to z = 0, so it passes above the tile's centre at about height 2.5. Move the camera and
// change its pitch together to keep the knight in the middle.
void BuildIcon(eng::World& world) {
  eng::GameObject camera = world.CreateObject("Main Camera");
  camera.SetPosition({0.0f, 7.5f, -8.0f});
  camera.SetEulerAngles({32.0f, 0.0f, 0.0f});
  camera.Raw().camera = eng::Camera{42.0f, 0.3f, 1000.0f, true, {0.18f, 0.56f, 0.79f, 1.0f}};
  const auto mesh = [&world](const std::string& model, const std::string& material,
                             const glm::vec3& position) {
    eng::GameObject object = world.CreateObject(model);
    object.SetLocalPosition(position);
    object.Raw().mesh = eng::MeshRenderer{model, material, 0};
    return object;
  };
  mesh("water", "water", {0.0f, -4.0f, 0.0f});
  mesh("floor", "grass1", {0.0f, 0.0f, 0.0f}).SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  // The model faces +Z, away from this camera; 180 degrees would turn it to face the camera, and
  // the further 20 show it slightly from the side.
  mesh("knight1", "default", {0.0f, 0.0f, 0.0f}).SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count gives size 0, as does text that atoi cannot read, so the range check
  // below catches both.
  const int size = argc == 4 ? std::atoi(argv[2]) : 0;
  if (size < 8 || size > 2048) {
    std::cerr << "usage: rookery_icon OUT.png SIZE CONTENT_DIR (SIZE: 8 to 2048 pixels)\n";
    return 2;
  }
  try {
    // Declared before the renderer, so a GL context is current while the renderer is built and
    // still exists when it is destroyed.
    rookery::render::OffscreenContext context(size, size);
    rookery::render::Renderer renderer(argv[3]);
    eng::World world;
    BuildIcon(world);
    world.GetInput().screenSize = glm::vec2(static_cast<float>(size));
    for (int i = 0; i < 2; ++i) {
      world.Step(1.0f / 60.0f);
      renderer.Draw(world, {size, size});
    }
    context.SavePng(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "rookery_icon: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
