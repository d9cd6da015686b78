// snapshot: draws one frame offscreen into a PNG.
//
//   snapshot OUT.png                       the showcase board of every model
//   snapshot OUT.png --scene 3 --frames 30 a scene of the game after 30 frames
//   options: --size 540x960, --content DIR, --bench N (draws N more frames and
//   reports the mean time of a frame and what the last one drew)
#include <chrono>
#include <iostream>
#include <string>

#include "engine/World.h"
#include "frontends/render/Gl.h"
#include "frontends/render/Renderer.h"
#include "frontends/render/offscreen/OffscreenContext.h"
#include "frontends/render/offscreen/Showcase.h"
#include "game/Game.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr
        << "usage: snapshot OUT.png [--scene NAME] [--frames N] [--size WxH] [--content DIR]\n";
    return 1;
  }
  std::string scene, content = game::DefaultContentRoot();
  int frames = 2, width = 540, height = 960, bench = 0;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--scene") {
      scene = value;
    } else if (option == "--frames") {
      frames = std::stoi(value);
    } else if (option == "--bench") {
      bench = std::stoi(value);
    } else if (option == "--content") {
      content = value;
    } else if (option == "--size") {
      width = std::stoi(value.substr(0, value.find('x')));
      height = std::stoi(value.substr(value.find('x') + 1));
    } else {
      std::cerr << "snapshot: unknown option " << option << "\n";
      return 1;
    }
  }
  try {
    rookery::render::OffscreenContext context(width, height);
    rookery::render::Renderer renderer(content);
    eng::World world;
    if (scene.empty()) {
      rookery::render::BuildShowcase(world);
    } else {
      game::SetUpWorld(world, content);
      if (!world.LoadScene(scene)) throw std::runtime_error("unknown scene " + scene);
    }
    world.GetInput().screenSize = rookery::render::PortraitViewport({width, height}).Size();
    for (int i = 0; i < frames; ++i) {
      world.Step(1.0f / 60.0f);
      renderer.Draw(world, {width, height});
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < bench; ++i) {
      world.Step(1.0f / 60.0f);
      renderer.Draw(world, {width, height});
      glFinish();
    }
    if (bench > 0) {
      const std::chrono::duration<double, std::milli> spent =
          std::chrono::steady_clock::now() - start;
      std::cout << "mean frame " << spent.count() / bench << " ms at " << width << "x" << height
                << "; " << rookery::render::Describe(renderer.Stats()) << "\n";
    }
    context.SavePng(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "snapshot: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
