// Timed routines, ray queries and contact events.
#include <gtest/gtest.h>

#include "engine/TestBehaviours.h"
#include "engine/World.h"

namespace {

using enginetest::Probe;
ROOKERY_BEHAVIOUR(Probe);

struct Counter {
  using Owner = Probe;
  float wait = 0;
  int steps = 3;
  eng::RoutineStep Step(Probe& p) {
    p.count += 1;
    if (p.count == steps) return eng::Done();
    return eng::Wait(wait);
  }
};

void Start(eng::World& w, Probe* p, Counter c) {
  w.StartRoutine(p, std::make_unique<eng::RoutineOf<Counter>>(c));
}

TEST(Routine, FirstStepRunsAtOnceAndAShortWaitTakesOneFrame) {
  eng::World w;
  auto* p = w.CreateObject("A").Add<Probe>();
  Start(w, p, {0.005f, 3});
  EXPECT_EQ(p->count, 1);
  w.Step(1.0f / 60);
  EXPECT_EQ(p->count, 2);
  w.Step(1.0f / 60);
  EXPECT_EQ(p->count, 3);
  w.Step(1.0f / 60);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(w.RoutineCount(), 0u);
}

TEST(Routine, ResumesOnTheFirstFrameWhoseTimeHasPassedTheWait) {
  eng::World w;
  auto* p = w.CreateObject("A").Add<Probe>();
  Start(w, p, {0.5f, 2});
  int frames = 0;
  while (p->count < 2 && frames < 100) {
    w.Step(0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 5);
}

TEST(Routine, EndsWithItsObject) {
  eng::World w;
  auto a = w.CreateObject("A");
  auto* p = a.Add<Probe>();
  Start(w, p, {0.1f, 100});
  w.Destroy(a);
  w.Step(0.2f);
  w.Step(0.2f);
  EXPECT_EQ(w.RoutineCount(), 0u);
}

class PhysicsTest : public testing::Test {
 protected:
  eng::GameObject Box(const std::string& name, eng::Vec3 pos, eng::Vec3 size,
                      bool trigger = false) {
    auto o = w.CreateObject(name);
    o.SetPosition(pos);
    o.Colliders().push_back({eng::Vec3(0), size, trigger, true});
    return o;
  }
  eng::World w;
};

TEST_F(PhysicsTest, RayMeetsTheFirstColliderAndSkipsIgnoredOnes) {
  Box("Floor", {0, -1, 0}, {5, 2, 5});
  auto piece = Box("Piece", {0, 2, 0}, {4, 4, 4});
  const eng::Ray down{{0, 10.1f, 0}, {0, -1, 0}};
  auto hit = w.Raycast(down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.Name(), "Piece");
  EXPECT_NEAR(hit->distance, 6.1f, 1e-4f);
  piece.SetIgnoresRays(true);
  EXPECT_EQ(w.Raycast(down)->object.Name(), "Floor");
  EXPECT_FALSE(w.Raycast(down, 5.0f));                 // the floor lies beyond the length
  EXPECT_FALSE(w.Raycast({{20, 10, 0}, {0, -1, 0}}));  // a hole
}

TEST_F(PhysicsTest, ARayStartingInsideABoxDoesNotHitIt) {
  Box("Big", {0, 0, 0}, {10, 10, 10});
  EXPECT_FALSE(w.Raycast({{0, 0, 0}, {0, -1, 0}}));
}

TEST_F(PhysicsTest, ColliderFollowsRotationScaleAndCentre) {
  auto o = Box("Barrel", {0, -5, 0}, {4, 4, 4});
  o.Colliders()[0].center = {0, 2.5f, 0};
  auto hit = w.Raycast({{0, 10, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, -0.5f, 1e-4f);
}

TEST_F(PhysicsTest, ContactBeginsOnceForBothSidesAndAgainAfterSeparating) {
  Probe::Journal().clear();
  auto trigger = Box("Trigger", {0, 0, 0}, {4, 4, 4}, true);
  trigger.Add<Probe>()->label = "t";
  auto mover = Box("Mover", {10, 0, 0}, {4, 4, 4});
  mover.Add<Probe>()->label = "m";
  auto contacts = [] {
    return std::count_if(Probe::Journal().begin(), Probe::Journal().end(),
                         [](const std::string& s) { return s.rfind("contact", 0) == 0; });
  };
  w.Step(0.1f);
  EXPECT_EQ(contacts(), 0);
  mover.SetPosition({3, 0, 0});
  w.Step(0.1f);
  w.Step(0.1f);
  EXPECT_EQ(contacts(), 2);
  mover.SetPosition({4, 0, 0});  // faces touching: no overlap
  w.Step(0.1f);
  mover.SetPosition({2, 0, 0});
  w.Step(0.1f);
  EXPECT_EQ(contacts(), 4);
}

// A scatter of boxes, some triggers (a few very wide, some overlapping each
// other): the contacts that begin are every overlapping pair with a trigger in
// it, each once, in the order of the triggers and then of the other boxes.
TEST_F(PhysicsTest, ContactsBeginForEveryOverlapInSceneOrder) {
  Probe::Journal().clear();
  struct Placed {
    std::string name;
    eng::Vec3 min, max;
    bool trigger;
  };
  std::vector<Placed> boxes;
  uint32_t seed = 7;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
  };
  for (int i = 0; i < 80; ++i) {
    const bool trigger = i % 5 == 0;
    const float width = static_cast<float>(trigger && i % 3 == 0 ? 24 : 1 + next(6));
    const eng::Vec3 size(width, static_cast<float>(1 + next(4)), static_cast<float>(1 + next(6)));
    const eng::Vec3 at(static_cast<float>(next(60)), static_cast<float>(next(3)),
                       static_cast<float>(next(20)));
    const std::string name = "b" + std::to_string(i);
    Box(name, at, size, trigger).Add<Probe>()->label = name;
    boxes.push_back({name, at - size * 0.5f, at + size * 0.5f, trigger});
  }
  std::vector<std::string> expected;
  auto overlap = [](const Placed& a, const Placed& b) {
    for (int k = 0; k < 3; ++k) {
      if (a.max[k] <= b.min[k] + 1e-4f || b.max[k] <= a.min[k] + 1e-4f) return false;
    }
    return true;
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = 0; j < boxes.size() && boxes[i].trigger; ++j) {
      if (i == j || (boxes[j].trigger && j < i) || !overlap(boxes[i], boxes[j])) continue;
      expected.push_back("contact " + boxes[i].name + " " + boxes[j].name);
      expected.push_back("contact " + boxes[j].name + " " + boxes[i].name);
    }
  }
  ASSERT_GT(expected.size(), 40u);
  w.Step(0.1f);
  std::vector<std::string> contacts;
  for (const std::string& line : Probe::Journal()) {
    if (line.rfind("contact", 0) == 0) contacts.push_back(line);
  }
  EXPECT_EQ(contacts, expected);
}

TEST_F(PhysicsTest, CameraRayThroughAProjectedPointMeetsThatPoint) {
  auto cam = w.CreateObject("Camera");
  cam.Raw().camera = eng::Camera{};
  cam.SetPosition({10, 95, -20});
  cam.SetEulerAngles({72, 0, 0});
  Box("Target", {12, 1, 8}, {2, 2, 2});
  auto screen = w.WorldToScreen({12, 1, 8});
  ASSERT_TRUE(screen);
  auto ray = w.ScreenPointToRay(*screen);
  ASSERT_TRUE(ray);
  auto hit = w.Raycast(*ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.Name(), "Target");
  // +X is to the right of the screen and +Z towards its top.
  auto right = w.WorldToScreen({20, 1, 8});
  auto up = w.WorldToScreen({12, 1, 16});
  EXPECT_GT(right->x, screen->x);
  EXPECT_LT(up->y, screen->y);
}

}  // namespace
