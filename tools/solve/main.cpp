// rookery-solve: the shortest winning sequence of swipes for each level file,
// found on a compact model of the rules and replayed in the real game.
//
//   rookery-solve [--no-replay] [--jobs N] [--content DIR] [--max-states N] [--timeout SECONDS]
//                 [--script|--table|--explain] LEVELFILE...
//     --no-replay     solve only
//     --max-states N  give up on a level after N states (default 4000000)
//     --timeout S     give up on a level after S seconds of search (default: no limit)
//     --jobs N        worker threads (default 2)
//     --content DIR   the game's content folder for the replay (default: the game's own)
//     --script        print each solution as a runner script instead
//     --table         print the results as a Markdown table (docs/levels.md)
//     --explain       print each level's verdict, its starting board and every swipe: what
//                     it does, the hero's level, the guards, the board after it
//
// Exit status: 0 when every level was solved (and won on replay), 1 otherwise,
// 2 on a usage mistake.
#include <chrono>
#include <iostream>
#include <optional>

#include "engine/CommandLine.h"
#include "game/levelfile/LevelFileReader.h"
#include "game/levelfile/LevelValidator.h"
#include "tools/solve/Check.h"
#include "tools/solve/LevelBoard.h"
#include "tools/solve/Verdict.h"

namespace {

// Returns the exit status instead when the program should stop at once.
std::optional<int> ParseArgs(int argc, char** argv, solve::CheckOptions& options, bool& scripts,
                             bool& table, bool& explain, std::vector<std::string>& files) {
  eng::CommandLine line("rookery-solve",
                        "Finds the shortest win of each level file and replays "
                        "it in the game.");
  CLI::App& app = line.Options();
  app.add_option("LEVELFILE", files, "Level files to solve")->required();
  bool noReplay = false;
  app.add_flag("--no-replay", noReplay, "Solve only");
  app.add_option("--jobs", options.workers, "Worker threads")
      ->check(eng::WholeNumber(1, 256))
      ->capture_default_str();
  app.add_option("--max-states", options.solve.maxStates,
                 "Give up on a level after this many states")
      ->check(eng::WholeNumber(1, 1'000'000'000'000))
      ->capture_default_str();
  app.add_option("--timeout", options.solve.maxSeconds,
                 "Give up on a level after this many seconds of search")
      ->check(eng::NumberAbove(0, 86400))
      ->capture_default_str();
  app.add_option("--content", options.contentRoot,
                 "The game's content folder for the replay (default: the game's own)");
  app.add_flag("--script", scripts, "Print each solution as a runner script instead");
  app.add_flag("--table", table, "Print the results as a Markdown table");
  app.add_flag("--explain", explain,
               "Print each level's verdict and the board after every swipe of its solution");
  const auto status = line.Parse(argc, argv, std::cout, std::cerr);
  options.replay = !noReplay;
  return status;
}

// The runner script of each file's solution.
int PrintScripts(const std::vector<std::string>& files, const solve::SolveOptions& options) {
  int status = 0;
  for (const std::string& f : files) {
    const solve::CheckedBoard level =
        solve::BoardOfCheckedLevel(game::levelfile::CheckPlayableLevelFile(f, f));
    if (!level.board) {
      std::cerr << level.problems;
      status = 1;
      continue;
    }
    const solve::Solution s = solve::Solve(*level.board, options);
    if (!s.found) {
      std::cerr << f << ": cannot be won\n";
      status = 1;
      continue;
    }
    std::cout << solve::ReplayScript(s, solve::LevelNumberOf(f),
                                     solve::PanelButton(level.file.header.tutorial));
  }
  return status;
}

// The verdict of each file, its starting board, then every swipe of its
// solution (or of the way to the closest board) with what it does and the board after it.
int PrintExplained(const std::vector<std::string>& files, const solve::SolveOptions& limits) {
  solve::VerdictOptions options;
  options.maxStates = limits.maxStates;
  options.maxSeconds = limits.maxSeconds;
  int status = 0;
  for (const std::string& f : files) {
    const game::levelfile::LevelFileText read = game::levelfile::ReadLevelFile(f);
    const solve::Verdict v = read.refusal ? solve::Verdict{} : solve::Judge(read.text, f, options);
    if (read.refusal) {
      std::cerr << f << ": " << *read.refusal << "\n";
    } else if (v.kind == solve::Verdict::Kind::Invalid) {
      std::cerr << v.problems;
    } else {
      std::cout << f << ": " << v.Summary() << "\n\nstart\n" << solve::GridOf(v.start);
      if (v.kind != solve::Verdict::Kind::Won && !v.steps.empty()) {
        std::cout << "\nthe way to the closest board:\n";
      }
      for (size_t i = 0; i < v.steps.size(); ++i) {
        std::cout << "\n"
                  << i + 1 << ". " << solve::StepSentence(v.steps[i]) << "\n"
                  << solve::GridOf(v.steps[i].level);
      }
    }
    status = v.kind == solve::Verdict::Kind::Won ? status : 1;
  }
  return status;
}

void TableRow(const solve::LevelReport& r) {
  std::cout << "| " << r.level << " | " << r.mechanics << " | ";
  if (r.found) {
    std::cout << r.swipes << " | " << r.explored << " | " << r.frames / 60 << "."
              << (r.frames % 60) * 10 / 60 << " s | "
              << (r.replayed ? (r.won ? "won" : "FAILED") : "-");
  } else {
    std::cout << "- | " << r.explored << " | - | not won";
  }
  std::cout << " |\n";
}

void Print(const solve::LevelReport& r) {
  std::cout << r.file << ": ";
  if (!r.error.empty()) {
    std::cout << "error\n" << r.error << "\n";
    return;
  }
  if (!r.found) {
    if (r.limited) {
      std::cout << "no answer within the limit (" << r.explored << " states searched in "
                << r.solveSeconds << " s)\n";
    } else {
      std::cout << "cannot be won (" << r.explored << " states explored)\n";
    }
    return;
  }
  std::cout << r.swipes << " swipes, " << r.explored << " states explored, " << r.frames / 60.0
            << " s of play: " << r.moves;
  if (r.replayed)
    std::cout << (r.won ? " [replay: won]" : " [replay FAILED: " + r.replayError + "]");
  std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  solve::CheckOptions options;
  bool scripts = false;
  bool table = false;
  bool explain = false;
  std::vector<std::string> files;
  if (const auto status = ParseArgs(argc, argv, options, scripts, table, explain, files))
    return *status;
  if (scripts) return PrintScripts(files, options.solve);
  if (explain) return PrintExplained(files, options.solve);
  const auto t0 = std::chrono::steady_clock::now();
  const auto reports = solve::CheckAll(files, options);
  int failed = 0;
  if (table) {
    std::cout << "| level | mechanics | shortest solution (swipes) | states explored | play time "
                 "| replay |\n|---|---|---|---|---|---|\n";
  }
  for (const auto& r : reports) {
    if (table) {
      TableRow(r);
    } else {
      Print(r);
    }
    failed += !(r.error.empty() && r.found && (!r.replayed || r.won));
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::cout << reports.size() << " levels, " << failed << " failed, " << seconds << " s with "
            << options.workers << " workers\n";
  return failed == 0 ? 0 : 1;
}
