// rookery-soak: plays the headless game with random input for a long time and
// fails on a crash, an engine error line, objects that pile up, a saved
// "level" that goes down or a slide that ends off a cell centre.
//
//   rookery-soak [--frames N] [--seed S] [--episode-frames N] [--episode K]
//                [--failures N] [--content DIR]
//     --frames N          frames in all (default 1000000)
//     --seed S            the seed of all random choices (default 20240611)
//     --episode-frames N  frames of one launch of the game (default 6000)
//     --episode K         replay only episode K of that seed
//     --failures N        go on until N failures (default 1)
//     --content DIR       the content folder (default: the game's own)
//     --trace             print every input played and every scene loaded
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/soak/Soak.h"

namespace {

int Usage() {
  std::cerr << "usage: rookery-soak [--frames N] [--seed S] [--episode-frames N] [--episode K] "
               "[--failures N] [--content DIR] [--trace]\n";
  return 2;
}

void Print(const soak::Options& options, const soak::Result& r) {
  std::cout << "soak: " << r.frames << " frames in " << r.episodes << " episodes, " << r.sceneLoads
            << " scene loads, " << r.scenes.size() << " different scenes, " << r.slides
            << " slides checked, peak " << r.peakObjects << " objects\n  input:";
  for (const auto& [action, count] : r.actions) std::cout << " " << action << " " << count << ";";
  std::cout << "\n  host calls:";
  for (const auto& [method, count] : r.hostCalls) std::cout << " " << method << " " << count << ";";
  std::cout << "\n";
  for (const soak::Failure& f : r.failures) {
    std::cout << "FAILED in episode " << f.episode << ", frame " << f.frame << ", scene '"
              << f.scene << "': " << f.what << "\n  replay: rookery-soak --seed " << options.seed
              << " --episode-frames " << options.episodeFrames << " --episode " << f.episode
              << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  soak::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--trace") {
      options.trace = &std::cout;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    char* end = nullptr;
    const unsigned long long number = std::strtoull(value.c_str(), &end, 10);
    const bool isNumber = !value.empty() && *end == '\0';
    if (flag == "--content") {
      options.contentRoot = value;
    } else if (!isNumber) {
      return Usage();
    } else if (flag == "--frames") {
      options.frames = number;
    } else if (flag == "--seed") {
      options.seed = number;
    } else if (flag == "--episode-frames" && number > 0) {
      options.episodeFrames = number;
    } else if (flag == "--episode") {
      options.onlyEpisode = static_cast<int64_t>(number);
    } else if (flag == "--failures" && number > 0) {
      options.maxFailures = number;
    } else {
      return Usage();
    }
  }
  std::cout << "soak: seed " << options.seed << ", "
            << (options.onlyEpisode >= 0 ? "episode " + std::to_string(options.onlyEpisode)
                                         : std::to_string(options.frames) + " frames")
            << ", " << options.episodeFrames << " frames an episode" << std::endl;
  const soak::Result result = soak::Run(options);
  Print(options, result);
  return result.Ok() ? 0 : 1;
}
