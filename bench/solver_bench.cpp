// What a level designer waits for: the solver's verdict on each of the 120
// levels and on the hard set (bench/hard: generated boards with guards,
// barrels and levers, the largest searches we know of). Each case reports the
// states it searched; the program ends with the fastest, median and slowest
// case of each set against the ten seconds an author may wait.
//
//   solver_bench                           # both sets, then the table
//   solver_bench --benchmark_filter=Hard   # Google Benchmark's own options work too
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/levelfile/LevelValidator.h"
#include "tools/solve/LevelBoard.h"
#include "tools/solve/Solver.h"

namespace {

namespace fs = std::filesystem;
constexpr double kBudgetSeconds = 10;

// The level files of a folder, in the order of their names' numbers.
std::vector<fs::path> LevelFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".txt" && !stem.empty() &&
        stem.find_first_not_of("0123456789") == std::string::npos) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return std::stoi(a.stem().string()) < std::stoi(b.stem().string());
  });
  return files;
}

void SolveLevel(benchmark::State& state, const solve::Board& board) {
  solve::Solution s;
  for (auto _ : state) {
    s = solve::Solve(board);
    benchmark::DoNotOptimize(s.explored);
  }
  state.counters["states"] = static_cast<double>(s.explored);
  state.counters["swipes"] = s.found ? static_cast<double>(s.steps.size()) : -1;
  if (s.limited) state.SkipWithError("no answer within the solver's limit");
}

// Registers one case a file, as "SET/NAME"; false when a file cannot be read.
bool Register(const std::string& set, const fs::path& dir) {
  bool ok = true;
  for (const fs::path& file : LevelFiles(dir)) {
    const auto checked = game::levelfile::CheckLevelFile(file.string(), file.string());
    std::string why = checked.Ok() ? "" : checked.Report();
    const auto board = checked.Ok() ? solve::BoardFromLevel(checked.file, why) : std::nullopt;
    if (!board) {
      std::fprintf(stderr, "%s: %s\n", file.string().c_str(), why.c_str());
      ok = false;
      continue;
    }
    benchmark::RegisterBenchmark((set + "/" + file.stem().string()).c_str(), SolveLevel, *board)
        ->Unit(benchmark::kMillisecond);
  }
  return ok;
}

// The console's lines, then per set: cases, fastest, median, slowest (with
// its states) and the slowest against the budget.
class SetReporter : public benchmark::ConsoleReporter {
 public:
  SetReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name;
      const auto slash = name.find('/');
      const auto states = run.counters.find("states");
      sets_[name.substr(0, slash)].push_back(
          {run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
           name.substr(slash + 1), states == run.counters.end() ? 0.0 : states->second.value});
    }
  }

  void PrintTable() const {
    std::printf("\n%-6s %5s %10s %10s %10s %-8s %10s %12s\n", "set", "cases", "min s", "median s",
                "max s", "(level)", "states", "max/budget");
    for (auto [set, cases] : sets_) {
      std::sort(cases.begin(), cases.end(),
                [](const Case& a, const Case& b) { return a.seconds < b.seconds; });
      const size_t n = cases.size();
      const double median =
          n % 2 ? cases[n / 2].seconds : (cases[n / 2 - 1].seconds + cases[n / 2].seconds) / 2;
      const Case& worst = cases.back();
      std::printf("%-6s %5zu %10.4f %10.4f %10.4f %-8s %10.0f %12.3f\n", set.c_str(), n,
                  cases.front().seconds, median, worst.seconds, ("(" + worst.level + ")").c_str(),
                  worst.states, worst.seconds / kBudgetSeconds);
    }
  }

 private:
  struct Case {
    double seconds;
    std::string level;
    double states;
  };
  std::map<std::string, std::vector<Case>> sets_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const bool ok = Register("Levels", fs::path(game::DefaultContentRoot()) / "levels") &
                  Register("Hard", fs::path(ROOKERY_SOURCE_DIR) / "bench" / "hard");
  SetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
