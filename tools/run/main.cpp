// rookery-run: plays a scene headless from an input script and prints a JSON trace.
//
//   rookery-run [options] SCENE [SCRIPT]
//     SCENE            a scene name ("Start", "Level", "3"), a .json scene file or a
//                      .txt level file ("7.txt" plays as level 7)
//     SCRIPT           an input script (see tools/run/Script.h); none: one frame
//     --content DIR    the content folder (default: the game's own)
//     --prefs FILE     seed the preference store from a JSON object file
//     --prefs-file F   use F as a real preference store (read and written)
//     --dt SECONDS     fixed frame time (default 1/60)
//     --seed N         random seed (default 1)
//     --language L     the device's system language (default English)
//     --field O.B.f    report behaviour field f of behaviour B on object O at the end
//     --watch O.B.f    report the field in every frame where it changes
//     --strict         exit with 3 when the engine logged an error
//     --replay LINK    play a replay link (SCENE left out) and say whether it wins
//   Exit status: 0 played, 1 cannot play, 2 bad options, 3 --strict saw an
//   error, 4 the --prefs-file store is in use by another copy, 5 the replay
//   does not win its level.
#include <cstdint>
#include <iostream>
#include <optional>

#include "engine/CommandLine.h"
#include "engine/FolderContent.h"
#include "engine/InstanceLock.h"
#include "engine/SceneLoader.h"
#include "game/Game.h"
#include "game/level/Replay.h"
#include "game/level/ReplayPlayer.h"
#include "tools/run/Runner.h"
#ifdef ROOKERY_LEVEL_LINKS
#include "tools/levellink/LevelLink.h"
#endif

namespace {

// The exit statuses (docs/runner.md): 0 played, 1 a script, scene or file
// that cannot be played, 2 a mistake in the options (CommandLine), 3 an error
// logged under --strict, 4 the store is another runner's or game's.
constexpr int kStoreInUse = 4;
constexpr int kReplayLoses = 5;

// Returns the exit status instead when the program should stop at once.
std::optional<int> ParseArgs(int argc, char** argv, run::Options& options, std::string& scene,
                             std::string& scriptFile, bool& strict, std::string& replay) {
  eng::CommandLine line("rookery-run",
                        "Plays a scene headless from an input script and prints "
                        "a JSON trace.");
  CLI::App& app = line.Options();
  std::string seedFile;
  CLI::Option* sceneOption = app.add_option(
      "SCENE", scene, "A scene name (\"Start\", \"3\"), a .json scene file or a .txt level file");
  app.add_option("--replay", replay,
                 "Play a replay link (\"...#play=12&swipes=...\" or a shared level's) headless "
                 "and say whether it wins")
      ->excludes(sceneOption);
  app.add_option("SCRIPT", scriptFile, "An input script; none: one frame");
  app.add_option("--content", options.contentRoot, "The content folder (default: the game's own)");
  app.add_option("--prefs", seedFile, "Seed the preference store from a JSON object file");
  app.add_option("--prefs-file", options.prefsFile,
                 "Use this file as a real preference store; one runner at a time (FILE.lock)");
  app.add_option("--dt", options.frameTime, "Fixed frame time in seconds (default 1/60)")
      ->check(eng::NumberAbove(0, 60));
  app.add_option("--seed", options.seed, "Random seed")
      ->check(eng::WholeNumber(0, UINT32_MAX))
      ->capture_default_str();
  app.add_option("--language", options.systemLanguage, "The device's system language")
      ->capture_default_str();
  app.add_option("--field", options.fields, "Report field O.B.f at the end (repeatable)")
      ->allow_extra_args(false);
  app.add_option("--watch", options.watches, "Report field O.B.f when it changes (repeatable)")
      ->allow_extra_args(false);
  app.add_flag("--strict", strict, "Exit with 3 when the engine logged an error");
  if (const auto status = line.Parse(argc, argv, std::cout, std::cerr)) return status;
  if (scene.empty() && replay.empty()) {
    std::cerr << "rookery-run: name a SCENE to play, or --replay LINK\n";
    return 2;
  }
  if (!seedFile.empty()) {
    options.prefsSeed = eng::ParseJsonText(eng::ReadTextFile(seedFile), seedFile);
    if (!options.prefsSeed.is_object())
      throw std::runtime_error(seedFile + ": expected a JSON object");
  }
  return std::nullopt;
}

// The level text of a replay link: a numbered level's file, or the shared
// level the link carries.
std::string ReplayLevelText(const game::ReplayLink& link, const std::string& contentRoot) {
  std::string error;
  if (link.level > 0) {
    const std::string text =
        game::ReplayPlayer::LevelText(eng::FolderContent(contentRoot), link.level, error);
    if (text.empty()) throw std::runtime_error("--replay: " + error);
    return text;
  }
#ifdef ROOKERY_LEVEL_LINKS
  const auto linked = levellink::LevelFromLink(link.payload);
  if (!linked.error.empty()) throw std::runtime_error("--replay: " + linked.error);
  return linked.text;
#else
  throw std::runtime_error("--replay: this build reads no shared level links");
#endif
}

int PlayReplay(const run::Options& options, const std::string& linkText) {
  const game::ReplayLink link = game::ParseReplayLink(linkText);
  if (!link.error.empty()) throw std::runtime_error("--replay: " + link.error);
  run::Runner runner(options);
  const std::string text = ReplayLevelText(
      link, options.contentRoot.empty() ? game::DefaultContentRoot() : options.contentRoot);
  const bool won = runner.PlayReplay(text, link.swipes);
  std::cout << runner.Trace().dump(1) << "\n";
  if (!won) {
    std::cerr << "rookery-run: " << runner.Error() << "\n";
    return kReplayLoses;
  }
  std::cerr << "rookery-run: the replay wins its level in " << link.swipes.size() << " swipes\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  run::Options options;
  std::string scene, scriptFile;
  bool strict = false;
  std::string replay;
  try {
    if (const auto status = ParseArgs(argc, argv, options, scene, scriptFile, strict, replay))
      return *status;
    if (!replay.empty()) return PlayReplay(options, replay);
    std::vector<run::Command> script;
    if (!scriptFile.empty()) {
      script = run::ParseScript(eng::ReadTextFile(scriptFile), scriptFile);
    }
    // Like the game, one runner at a time owns a real store file.
    std::unique_ptr<eng::InstanceLock> lock;
    if (!options.prefsFile.empty()) {
      lock = eng::InstanceLock::OnFile(options.prefsFile + ".lock");
      if (!lock) {
        std::cerr << "rookery-run: the game is already running on " << options.prefsFile
                  << "; nothing was played\n";
        return kStoreInUse;
      }
    }
    run::Runner runner(options);
    if (!runner.Load(scene)) {
      std::cerr << "rookery-run: " << runner.Error() << "\n";
      return 1;
    }
    try {
      if (script.empty()) {
        runner.StepFrame();
      } else {
        runner.Run(script, scriptFile);
      }
    } catch (const run::ScriptError& e) {
      // The trace up to the failing command helps to see why it failed.
      std::cout << runner.Trace().dump(1) << "\n";
      std::cerr << "rookery-run: " << e.what() << "\n";
      return 1;
    }
    std::cout << runner.Trace().dump(1) << "\n";
    if (strict && runner.ErrorLines() > 0) return 3;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "rookery-run: " << e.what() << "\n";
    return 1;
  }
}
