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
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/SceneLoader.h"
#include "tools/run/Runner.h"

namespace {

int Usage() {
  std::cerr << "usage: rookery-run [--content DIR] [--prefs FILE] [--prefs-file FILE] [--dt S] "
               "[--seed N] [--language L] [--field O.B.f]... [--watch O.B.f]... [--strict] SCENE "
               "[SCRIPT]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  run::Options options;
  std::vector<std::string> positional;
  bool strict = false;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
        return argv[++i];
      };
      if (a == "--content") {
        options.contentRoot = value();
      } else if (a == "--prefs") {
        const std::string file = value();
        options.prefsSeed = eng::ParseJsonText(eng::ReadTextFile(file), file);
        if (!options.prefsSeed.is_object())
          throw std::runtime_error(file + ": expected a JSON object");
      } else if (a == "--prefs-file") {
        options.prefsFile = value();
      } else if (a == "--dt") {
        options.frameTime = std::stof(value());
      } else if (a == "--seed") {
        options.seed = static_cast<uint32_t>(std::stoul(value()));
      } else if (a == "--language") {
        options.systemLanguage = value();
      } else if (a == "--field") {
        options.fields.push_back(value());
      } else if (a == "--watch") {
        options.watches.push_back(value());
      } else if (a == "--strict") {
        strict = true;
      } else if (a == "--help" || a == "-h") {
        return Usage();
      } else if (!a.empty() && a[0] == '-') {
        std::cerr << "rookery-run: unknown option " << a << "\n";
        return Usage();
      } else {
        positional.push_back(a);
      }
    }
    if (positional.empty() || positional.size() > 2) return Usage();
    std::vector<run::Command> script;
    if (positional.size() == 2) {
      script = run::ParseScript(eng::ReadTextFile(positional[1]), positional[1]);
    }
    run::Runner runner(options);
    if (!runner.Load(positional[0])) {
      std::cerr << "rookery-run: " << runner.Error() << "\n";
      return 1;
    }
    try {
      if (script.empty()) {
        runner.StepFrame();
      } else {
        runner.Run(script, positional[1]);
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
