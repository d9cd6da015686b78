// Recording and restoring the scene: every handle taken before the recording
// reaches its object again with its recorded state, what was made since goes
// (its OnDestroy runs), what was removed comes back, routines wait what they
// had left, overlaps that stood do not begin again, and the persistent
// objects and game time are left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "TestBehaviours.h"
#include "engine/World.h"

namespace {

using enginetest::Probe;

constexpr float kFrame = 1.0f / 60;

struct Tick {
  using Owner = Probe;
  eng::RoutineStep Step(Probe& p) {
    ++p.count;
    return eng::Wait(1.0f);
  }
};

// Runs its action once, in its first Update.
class Asker : public eng::BehaviourOf<Asker> {
 public:
  static constexpr const char* kTypeName = "SnapshotAsker";
  static void Describe(eng::TypeInfo<Asker>&) {}
  void Update() override {
    if (action) std::exchange(action, nullptr)();
  }
  std::function<void()> action;
};
ROOKERY_BEHAVIOUR(Asker);

bool Logged(const std::string& line) {
  const auto& j = Probe::Journal();
  return std::find(j.begin(), j.end(), line) != j.end();
}

class SceneSnapshot : public testing::Test {
 protected:
  void SetUp() override {
    Probe::Journal().clear();
    a = w.CreateObject("a");
    b = w.CreateObject("b", a);
    c = w.CreateObject("c");
    kept = w.CreateObject("kept");
    w.MarkPersistent(kept);
    probe = a.Add<Probe>();
    probe->label = "a";
    probe->target = b;
    keptProbe = kept.Add<Probe>();
    keptProbe->label = "kept";
    w.Step(kFrame);
  }
  std::shared_ptr<eng::SceneSnapshot> Record() {
    auto s = std::make_shared<eng::SceneSnapshot>();
    w.RecordScene(s);
    return s;
  }

  eng::World w;
  eng::GameObject a, b, c, kept;
  Probe* probe = nullptr;
  Probe* keptProbe = nullptr;
};

TEST_F(SceneSnapshot, BringsBackTheRecordedSceneUnderItsOwnHandles) {
  const auto recorded = Record();
  probe->count = 5;
  a.SetPosition({3, 0, 0});
  w.Destroy(b);
  w.Step(kFrame);
  ASSERT_FALSE(b);
  eng::GameObject made = w.CreateObject("made");
  made.Add<Probe>()->label = "made";
  c.Add<Probe>()->label = "added";
  keptProbe->count = 7;
  const double time = w.Time();
  Probe::Journal().clear();

  w.RestoreScene(recorded);
  ASSERT_TRUE(b);
  EXPECT_EQ(b.Parent(), a);
  EXPECT_EQ(w.Find("b"), b);
  EXPECT_EQ(a.Position(), eng::Vec3(0));
  Probe* back = a.Get<Probe>();
  EXPECT_EQ(back->count, 0);
  EXPECT_EQ(back->target, b);
  EXPECT_FALSE(made);
  EXPECT_FALSE(c.Get<Probe>());
  EXPECT_TRUE(Logged("destroy made"));
  EXPECT_TRUE(Logged("destroy added"));
  // The persistent object and time are not the scene's.
  EXPECT_EQ(kept.Get<Probe>()->count, 7);
  EXPECT_EQ(w.Time(), time);
  // The restored behaviours go on where they were: no second Awake or Start.
  w.Step(kFrame);
  EXPECT_FALSE(Logged("awake a") || Logged("start a"));
  EXPECT_TRUE(Logged("update a"));
  // Removed again later, the restored object goes like any other.
  w.Destroy(b);
  w.Step(kFrame);
  EXPECT_FALSE(b);
}

// A restore asked for during a frame (by a behaviour) waits for the frame's
// end, then runs what the asker gave it.
TEST_F(SceneSnapshot, AskedForInAFrameTakesEffectAtItsEnd) {
  const auto recorded = Record();
  probe->count = 5;
  bool pendingInFrame = false, after = false;
  c.Add<Asker>()->action = [&] {
    w.RestoreScene(recorded, [&] { after = true; });
    pendingInFrame = w.RestorePending() && a.Get<Probe>()->count == 5;
  };
  w.Step(kFrame);
  EXPECT_TRUE(pendingInFrame);
  EXPECT_TRUE(after);
  EXPECT_FALSE(w.RestorePending());
  EXPECT_EQ(a.Get<Probe>()->count, 0);
  EXPECT_FALSE(c.Get<Asker>());
}

TEST_F(SceneSnapshot, RoutinesWaitWhatTheyHadLeft) {
  w.StartRoutine(probe, std::make_unique<eng::RoutineOf<Tick>>(Tick{}));
  ASSERT_EQ(probe->count, 1);
  for (int i = 0; i < 30; ++i) w.Step(kFrame);  // half of the wait gone
  const auto recorded = Record();
  for (int i = 0; i < 40; ++i) w.Step(kFrame);
  ASSERT_EQ(probe->count, 2);
  w.RestoreScene(recorded);
  Probe* back = a.Get<Probe>();
  EXPECT_EQ(back->count, 1);
  for (int i = 0; i < 27; ++i) w.Step(kFrame);
  EXPECT_EQ(back->count, 1);
  for (int i = 0; i < 5; ++i) w.Step(kFrame);
  EXPECT_EQ(back->count, 2);
}

TEST_F(SceneSnapshot, AnOverlapThatStoodDoesNotBeginAgain) {
  for (eng::GameObject o : {a, c}) o.Colliders().push_back({eng::Vec3(0), {4, 4, 4}, true, true});
  w.Step(kFrame);
  ASSERT_TRUE(Logged("contact a c"));
  const auto recorded = Record();
  c.SetPosition({20, 0, 0});
  w.Step(kFrame);
  Probe::Journal().clear();
  w.RestoreScene(recorded);
  w.Step(kFrame);
  EXPECT_FALSE(Logged("contact a c")) << "the recorded overlap began again";
  // Apart and back together, it begins as any overlap does.
  c.SetPosition({20, 0, 0});
  w.Step(kFrame);
  c.SetPosition({0, 0, 0});
  w.Step(kFrame);
  EXPECT_TRUE(Logged("contact a c"));
}

}  // namespace
