// rookery-soak: plays the headless game with random input for a long time and
// fails on a crash, an engine error line, objects that pile up, a saved
// "level" that goes down, a slide that ends off a cell centre, a swipe that the
// solver's model makes out otherwise or input that has had no effect for half
// a minute.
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
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "engine/CommandLine.h"
#include "tools/soak/Soak.h"

namespace {

// Returns the exit status instead when the program should stop at once.
std::optional<int> ParseArgs(int argc, char** argv, soak::Options& options) {
  eng::CommandLine line("rookery-soak",
                        "Plays the headless game with random input and checks every frame.");
  CLI::App& app = line.Options();
  const auto count = eng::WholeNumber(1, INT64_MAX);
  app.add_option("--frames", options.frames, "Frames in all")->check(count)->capture_default_str();
  app.add_option("--seed", options.seed, "The seed of all random choices")
      ->check(eng::WholeNumber(0, INT64_MAX))
      ->capture_default_str();
  app.add_option("--episode-frames", options.episodeFrames, "Frames of one launch of the game")
      ->check(count)
      ->capture_default_str();
  app.add_option("--episode", options.onlyEpisode, "Replay only this episode of the seed")
      ->check(eng::WholeNumber(0, INT64_MAX));
  app.add_option("--failures", options.maxFailures, "Go on until this many failures")
      ->check(count)
      ->capture_default_str();
  app.add_option("--content", options.contentRoot, "The content folder (default: the game's own)");
  bool trace = false;
  app.add_flag("--trace", trace, "Print every input played and every scene loaded");
  const auto status = line.Parse(argc, argv, std::cout, std::cerr);
  if (trace) options.trace = &std::cout;
  return status;
}

void Print(const soak::Options& options, const soak::Result& r) {
  std::cout << "soak: " << r.frames << " frames in " << r.episodes << " episodes, " << r.sceneLoads
            << " scene loads, " << r.scenes.size() << " different scenes, " << r.slides
            << " slides checked, " << r.modelChecks << " swipes held to the solver's model, "
            << r.undoChecks << " undos to the board before their swipe, peak " << r.peakObjects
            << " objects\n  input:";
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
  if (const auto status = ParseArgs(argc, argv, options)) return *status;
  std::cout << "soak: seed " << options.seed << ", "
            << (options.onlyEpisode >= 0 ? "episode " + std::to_string(options.onlyEpisode)
                                         : std::to_string(options.frames) + " frames")
            << ", " << options.episodeFrames << " frames an episode" << std::endl;
  const soak::Result result = soak::Run(options);
  Print(options, result);
  return result.Ok() ? 0 : 1;
}
