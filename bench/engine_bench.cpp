// Engine costs: one frame of a busy scene, a name lookup, a ray and the
// contact pass as the board grows (ContactsFrame/N for N objects standing
// still, ContactsEveryPieceMoves/N with every trigger moving).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace {

// A behaviour with a little work per frame, like a badge following its piece.
class Follower : public eng::BehaviourOf<Follower> {
 public:
  static constexpr const char* kTypeName = "BenchFollower";
  static void Describe(eng::TypeInfo<Follower>& t) { t.Field("target", &Follower::target); }
  void Update() override {
    if (target) gameObject().SetPosition(target.Position() + eng::Vec3(0, 6, 0));
  }
  eng::GameObject target;
};
ROOKERY_BEHAVIOUR(Follower);

void BuildScene(eng::World& w, int objects, int behaviours) {
  std::vector<eng::GameObject> all;
  auto root = w.CreateObject("Blocks");
  for (int i = 0; i < objects; ++i) {
    auto o = w.CreateObject("obj" + std::to_string(i), i % 5 == 0 ? eng::GameObject() : root);
    o.SetLocalPosition({5.0f * (i % 7), 0, 5.0f * (i / 7)});
    if (i % 3 == 0) o.Colliders().push_back({{0, -1, 0}, {5, 2, 5}, false, true});
    all.push_back(o);
  }
  for (int i = 0; i < behaviours; ++i) all[i].Add<Follower>()->target = all[(i * 7 + 3) % objects];
}

void BM_Frame500Objects100Behaviours(benchmark::State& state) {
  eng::World w;
  BuildScene(w, 500, 100);
  w.Step(1.0f / 60);
  for (auto _ : state) w.Step(1.0f / 60);
}
BENCHMARK(BM_Frame500Objects100Behaviours)->Unit(benchmark::kMicrosecond);

void BM_FindAmong500(benchmark::State& state) {
  eng::World w;
  BuildScene(w, 500, 0);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.Find("obj" + std::to_string(i++ % 500)));
  }
}
BENCHMARK(BM_FindAmong500)->Unit(benchmark::kMicrosecond);

void BM_DownwardProbe(benchmark::State& state) {
  eng::World w;
  BuildScene(w, 500, 0);
  const eng::Ray ray{{10, 10.1f, 10}, {0, -1, 0}};
  for (auto _ : state) benchmark::DoNotOptimize(w.Raycast(ray));
}
BENCHMARK(BM_DownwardProbe)->Unit(benchmark::kMicrosecond);

// A board of N objects: blocks with solid colliders on a square of cells and,
// for every nine of them, a piece with a trigger standing on one.
std::vector<eng::GameObject> ContactBoard(eng::World& w, int objects) {
  const int triggers = objects / 10, blocks = objects - triggers;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks))));
  auto cell = [side](int i) { return eng::Vec3(5.0f * (i % side), 0, 5.0f * (i / side)); };
  for (int i = 0; i < blocks; ++i) {
    auto o = w.CreateObject("block" + std::to_string(i));
    o.SetLocalPosition(cell(i));
    o.Colliders().push_back({{0, -1, 0}, {5, 2, 5}, false, true});
  }
  std::vector<eng::GameObject> pieces;
  for (int i = 0; i < triggers; ++i) {
    auto o = w.CreateObject("piece" + std::to_string(i));
    o.SetLocalPosition(cell(i * 9));
    o.Colliders().push_back({{0, 0, 0}, {4, 4, 4}, true, true});
    pieces.push_back(o);
  }
  return pieces;
}

// Nothing moves: the frame is the contact pass over a board standing still.
void BM_ContactsFrame(benchmark::State& state) {
  eng::World w;
  const auto pieces = ContactBoard(w, static_cast<int>(state.range(0)));
  w.Step(1.0f / 60);
  for (auto _ : state) w.Step(1.0f / 60);
  state.counters["triggers"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_ContactsFrame)
    ->Arg(125)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

// The worst case of a frame: every piece steps half a cell to the side and
// back, so each one leaves a block and meets the next.
void BM_ContactsEveryPieceMoves(benchmark::State& state) {
  eng::World w;
  const auto pieces = ContactBoard(w, static_cast<int>(state.range(0)));
  w.Step(1.0f / 60);
  float step = 2.5f;
  for (auto _ : state) {
    for (eng::GameObject piece : pieces) piece.Translate({step, 0, 0});
    step = -step;
    w.Step(1.0f / 60);
  }
  state.counters["triggers"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_ContactsEveryPieceMoves)
    ->Arg(125)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
