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
//   Exit status: 0 played, 1 cannot play, 2 bad options, 3 --strict saw an
//   error, 4 the --prefs-file store is in use by another copy.
#include <cstdint>
#include <iostream>
#include <optional>

#include "engine/CommandLine.h"
#include "engine/InstanceLock.h"
#include "engine/SceneLoader.h"
#include "tools/run/Runner.h"

namespace {

// The exit statuses (docs/runner.md): 0 played, 1 a script, scene or file
// that cannot be played, 2 a mistake in the options (CommandLine), 3 an error
// logged under --strict, 4 the store is another runner's or game's.
constexpr int kStoreInUse = 4;

// Returns the exit status instead when the program should stop at once.
std::optional<int> ParseArgs(int argc, char** argv, run::Options& options, std::string& scene,
                             std::string& scriptFile, bool& strict) {
  eng::CommandLine line("rookery-run",
                        "Plays a scene headless from an input script and prints "
                        "a JSON trace.");
  CLI::App& app = line.Options();
  std::string seedFile;
  app.add_option("SCENE", scene,
                 "A scene name (\"Start\", \"3\"), a .json scene file or a .txt level file")
      ->required();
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
  if (!seedFile.empty()) {
    options.prefsSeed = eng::ParseJsonText(eng::ReadTextFile(seedFile), seedFile);
    if (!options.prefsSeed.is_object())
      throw std::runtime_error(seedFile + ": expected a JSON object");
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  run::Options options;
  std::string scene, scriptFile;
  bool strict = false;
  try {
    if (const auto status = ParseArgs(argc, argv, options, scene, scriptFile, strict))
      return *status;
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
