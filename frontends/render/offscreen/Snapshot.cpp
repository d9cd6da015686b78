// snapshot: draws one frame offscreen into a PNG.
//
//   snapshot OUT.png                       the showcase board of every model
//   snapshot OUT.png --scene 3 --frames 30 a scene of the game after 30 frames
//   snapshot OUT.png --empty               an empty world: the frame only clears
//   options: --size 540x960, --content DIR, --bench N (draws N more frames and
//   reports the min / median / max time of a frame and what the last one drew),
//   --play (while timed, the stick is pushed every 50 frames, round the four
//   directions, so the hero slides about the level as a player's would)
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "frontends/render/Gl.h"
#include "frontends/render/Renderer.h"
#include "frontends/render/offscreen/OffscreenContext.h"
#include "frontends/render/offscreen/Showcase.h"
#include "game/Game.h"

int main(int argc, char** argv) {
  // The first argument is the picture to write; an option there is a mistake
  // (else "snapshot --help" would write a PNG named --help).
  if (argc < 2 || argv[1][0] == '-') {
    std::cerr << "usage: snapshot OUT.png [--scene NAME | --empty] [--frames N] [--size WxH] "
                 "[--content DIR] [--bench N] [--play]\n";
    return 1;
  }
  std::string scene, content = game::DefaultContentRoot();
  int frames = 2, width = 540, height = 960, bench = 0;
  bool empty = false, play = false;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--empty" || option == "--play") {
      (option == "--empty" ? empty : play) = true;
      continue;
    }
    const std::string value = i + 1 < argc ? argv[++i] : "";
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
    if (empty) {
      // The reference frame of --bench: only a clear, every frame.
      world.CreateObject("Main Camera").Raw().camera = eng::Camera{};
    } else if (scene.empty()) {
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
    // The frames so far may still be queued; the first timed frame must not
    // wait for them.
    glFinish();
    std::vector<double> times;
    for (int i = 0; i < bench; ++i) {
      if (play) {
        // Held for 6 frames and let go, as a swipe of the on-screen stick.
        static const char* const kAxes[] = {"Vertical", "Horizontal", "Vertical", "Horizontal"};
        static const float kSigns[] = {1.0f, 1.0f, -1.0f, -1.0f};
        eng::Input& input = world.GetInput();
        input.axes = {{"Horizontal", 0.0f}, {"Vertical", 0.0f}};
        input.pointerHeld = i % 50 < 6;
        input.pointerUp = i % 50 == 6;
        if (input.pointerHeld) input.axes[kAxes[i / 50 % 4]] = kSigns[i / 50 % 4];
      }
      const auto start = std::chrono::steady_clock::now();
      world.Step(1.0f / 60.0f);
      renderer.Draw(world, {width, height});
      glFinish();
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
    if (!times.empty()) {
      std::sort(times.begin(), times.end());
      std::cout << "frame " << times.front() << " / " << times[times.size() / 2] << " / "
                << times.back() << " ms (min / median / max of " << times.size() << ") at " << width
                << "x" << height << "; " << rookery::render::Describe(renderer.Stats()) << "\n";
    }
    context.SavePng(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "snapshot: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
