// What players feel: one frame of every level scene while the player aims, one
// planning pass of the arrow, one level scene build, one save write and the
// hint's answer from the level's start (within 200 ms); and
// what the level designer waits for: the solver on every level. The
// per-level benchmarks run once for every level file in content/levels; with
// --summary the program ends with a short table of the median and worst level
// against each budget.
//
//   game_bench --summary                 # everything, then the table
//   game_bench --benchmark_filter=Save   # Google Benchmark's own options work too
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Summary.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/hero/OnHeroArrow.h"
#include "game/level/HintGiver.h"
#include "game/level/SavedKeys.h"
#include "game/levelfile/LevelValidator.h"
#include "tools/solve/Hints.h"
#include "tools/solve/LevelBoard.h"
#include "tools/solve/Solver.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// The level numbers that have a level file, in order.
std::vector<int> LevelNumbers() {
  std::vector<int> levels;
  const fs::path dir = fs::path(game::DefaultContentRoot()) / "levels";
  if (!fs::is_directory(dir)) return levels;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".txt" && !stem.empty() &&
        stem.find_first_not_of("0123456789") == std::string::npos) {
      levels.push_back(std::stoi(stem));
    }
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

// A world with the game's scenes that has loaded level `n` and run its first
// frames; `loaded` is false when the level cannot be built.
struct LevelWorld {
  eng::World world;
  bool loaded = false;
  explicit LevelWorld(int n) {
    game::SetUpWorld(world, game::DefaultContentRoot());
    loaded = world.LoadScene(std::to_string(n)) && world.Find("Hero");
    for (int i = 0; loaded && i < 3; ++i) world.Step(kFrame);
  }
};

// One frame while the player holds the stick, the heading turning a quarter
// each frame, so the hero's controller plans a slide in every frame measured.
void LevelFrame(benchmark::State& state, int level) {
  LevelWorld level_world(level);
  if (!level_world.loaded) return state.SkipWithError("the level scene does not build");
  eng::World& w = level_world.world;
  eng::Input& in = w.GetInput();
  if (auto hero = w.Find("Hero")) {
    if (auto at = w.WorldToScreen(hero.Position())) in.pointer = *at;
  }
  in.pointerDown = in.pointerHeld = true;
  w.Step(kFrame);
  in.pointerDown = false;
  const float axes[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  int k = 0;
  for (auto _ : state) {
    in.axes["Horizontal"] = axes[k][0];
    in.axes["Vertical"] = axes[k][1];
    k = (k + 1) % 4;
    w.Step(kFrame);
  }
}

// One pass of the move planner from the hero's cell, heading turning each pass.
void PlanningPass(benchmark::State& state, int level) {
  LevelWorld level_world(level);
  if (!level_world.loaded) return state.SkipWithError("the level scene does not build");
  eng::World& w = level_world.world;
  eng::GameObject hero = w.Find("Hero");
  eng::GameObject arrow = w.Find("OnHeroArrow");
  game::OnHeroArrow* planner = arrow ? arrow.Get<game::OnHeroArrow>() : nullptr;
  if (!hero || !planner) return state.SkipWithError("no hero or arrow in the scene");
  float heading = 0;
  for (auto _ : state) {
    arrow.SetPosition(hero.Position());
    arrow.SetEulerAngles({0, heading, 0});
    heading = heading >= 270 ? 0 : heading + 90;
    planner->BuildPlanes();
  }
}

// Unloads whatever was there and builds level `n` from its file.
void LevelBuild(benchmark::State& state, int level) {
  eng::World w;
  game::SetUpWorld(w, game::DefaultContentRoot());
  const std::string name = std::to_string(level);
  if (!w.LoadScene(name)) return state.SkipWithError("the level scene does not build");
  for (auto _ : state) w.LoadScene(name);
}

// One change of a store of the size the game keeps, written to a real file.
void SaveWrite(benchmark::State& state) {
  std::string dir = (fs::temp_directory_path() / "rookery-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) return state.SkipWithError("no temporary directory");
  {
    eng::Preferences store(eng::MakeFileBackend(dir + "/preferences.json"));
    for (const char* key : {game::keys::kFirstStart, game::keys::kScore, game::keys::kCurSkin,
                            game::keys::kAtt, game::keys::kNumLvlPlayer, game::keys::kShowRateUs,
                            game::keys::kNotify, game::keys::kNotify4}) {
      store.SetInt(key, 1);
    }
    store.SetString(game::keys::kLanguageName, "en");
    for (int n = 1; n <= 30; ++n) store.SetInt(game::keys::isSkip(n), 1);
    int level = 1;
    for (auto _ : state) store.SetInt(game::keys::kLevel, level++);
  }
  fs::remove_all(dir);
}

// The fewest swipes that win the level, searched from its file.
void SolveLevel(benchmark::State& state, int level) {
  const std::string name = std::to_string(level) + ".txt";
  const fs::path file = fs::path(game::DefaultContentRoot()) / "levels" / name;
  const auto checked = game::levelfile::CheckLevelFile(file.string(), name);
  std::string error;
  const auto board = checked.Ok() ? solve::BoardFromLevel(checked.file, error) : std::nullopt;
  if (!board) return state.SkipWithError("the level file does not read as a board");
  for (auto _ : state) benchmark::DoNotOptimize(solve::Solve(*board).found);
}

// The hint's answer on the board the level scene starts with, as the hint
// button asks it: the board read off the scene, then the solver.
void Hint(benchmark::State& state, int level) {
  LevelWorld level_world(level);
  if (!level_world.loaded) return state.SkipWithError("the level scene does not build");
  eng::GameObject giverObject = level_world.world.Find("hintGiver");
  const game::HintGiver* giver = giverObject ? giverObject.Get<game::HintGiver>() : nullptr;
  if (!giver) return state.SkipWithError("no hint giver in the scene");
  for (auto _ : state) {
    solve::SolverHints hints;  // a fresh one: it keeps the answers it gave
    benchmark::DoNotOptimize(
        hints.Next(giver->level, giver->ReadBoard(), giver->ReadGuards()).swipes);
  }
}

void RegisterAll() {
  benchmark::RegisterBenchmark("SaveWrite", SaveWrite)->Unit(benchmark::kMicrosecond);
  for (int level : LevelNumbers()) {
    const std::string n = std::to_string(level);
    benchmark::RegisterBenchmark(("LevelFrame/" + n).c_str(), LevelFrame, level)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PlanningPass/" + n).c_str(), PlanningPass, level)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("LevelBuild/" + n).c_str(), LevelBuild, level)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Solve/" + n).c_str(), SolveLevel, level)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Hint/" + n).c_str(), Hint, level)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Levels log what a player never sees (host calls and the like).
  eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
  const bool summary = bench::TakeFlag(argc, argv, "--summary");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterAll();
  bench::SummaryReporter reporter({
      {"LevelFrame", "frame while aiming, game logic", 167},
      {"PlanningPass", "planning pass (BuildPlanes)", 0},
      {"LevelBuild", "level scene build", 3000},
      {"SaveWrite", "save write (file, fsync, rename)", 2000},
      {"Solve", "solver, fewest swipes", 0},
      {"Hint", "hint from the start (board + solver)", 200000},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (summary) reporter.PrintTable(LevelNumbers().size());
  benchmark::Shutdown();
  return 0;
}
