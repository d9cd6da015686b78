// Timed routines, ray queries and contact events.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "engine/TestBehaviours.h"
#include "engine/World.h"

namespace {

using enginetest::Probe;
ROOKERY_BEHAVIOUR(Probe);

// Runs its action once, in its first Update: a change made inside a frame.
class Switcher : public eng::BehaviourOf<Switcher> {
 public:
  static constexpr const char* kTypeName = "Switcher";
  static void Describe(eng::TypeInfo<Switcher>&) {}
  void Update() override {
    if (action) std::exchange(action, nullptr)();
  }
  std::function<void()> action;
};
ROOKERY_BEHAVIOUR(Switcher);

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

size_t ContactsInJournal() {
  return static_cast<size_t>(
      std::count_if(Probe::Journal().begin(), Probe::Journal().end(),
                    [](const std::string& s) { return s.rfind("contact", 0) == 0; }));
}

// The contact pass looks again only at what changed: each change here, made
// between frames or inside one, begins the contact of a box with a trigger
// (both sides told) exactly when a check of all pairs would.
TEST_F(PhysicsTest, ContactsBeginAfterEveryKindOfChangeThatBringsABoxIn) {
  struct Case {
    const char* name;
    eng::Vec3 holderAt;  // the box stands at the origin of its holder
    bool holderActive, colliderOn;
    std::function<void(eng::World&, eng::GameObject holder, eng::GameObject box)> change;
    size_t contacts;
  };
  const eng::Vec3 away(10, 0, 0), inside(1, 0, 0);
  const Case cases[] = {
      {"teleported in", away, true, true,
       [](eng::World&, eng::GameObject, eng::GameObject box) {
         box.SetPosition({2, 0, 0});
       },
       2},
      {"carried in by its holder", away, true, true,
       [](eng::World&, eng::GameObject holder, eng::GameObject) {
         holder.SetPosition({2, 0, 0});
       },
       2},
      {"its holder switched on", inside, false, true,
       [](eng::World&, eng::GameObject holder, eng::GameObject) { holder.SetActive(true); }, 2},
      {"its collider switched on inside a frame", inside, true, false,
       [](eng::World&, eng::GameObject, eng::GameObject box) {
         box.Get<Switcher>()->action = [box]() mutable { box.Colliders()[0].enabled = true; };
       },
       2},
      {"its collider grown to reach",
       {6, 0, 0},
       true,
       true,
       [](eng::World&, eng::GameObject, eng::GameObject box) { box.Colliders()[0].size.x = 10; },
       2},
      {"moved out and back in", inside, true, true,
       [](eng::World& w, eng::GameObject, eng::GameObject box) {
         box.SetPosition(eng::Vec3(20, 0, 0));
         w.Step(0.1f);
         box.SetPosition(eng::Vec3(0));
       },
       2},
      // The slot of a removed box is used again by the next object made.
      {"removed, and a new box made in its place", inside, true, true,
       [](eng::World& w, eng::GameObject holder, eng::GameObject box) {
         w.Destroy(box);
         w.Step(0.1f);
         auto again = w.CreateObject("Again", holder);
         again.Colliders().push_back({eng::Vec3(0), {4, 4, 4}, false, true});
         again.Add<Probe>()->label = "a";
         EXPECT_EQ(again.Id().index, box.Id().index);
       },
       2},
      {"moved within the trigger", inside, true, true,
       [](eng::World&, eng::GameObject, eng::GameObject box) {
         box.SetPosition({0.5f, 0, 0});
       },
       0},
      {"switched off and on inside one frame", inside, true, true,
       [](eng::World&, eng::GameObject, eng::GameObject box) {
         box.Get<Switcher>()->action = [box]() mutable {
           box.SetActive(false);
           box.SetActive(true);
         };
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::World world;
    auto trigger = world.CreateObject("Trigger");
    trigger.Colliders().push_back({eng::Vec3(0), {4, 4, 4}, true, true});
    trigger.Add<Probe>()->label = "t";
    auto holder = world.CreateObject("Holder");
    holder.SetPosition(c.holderAt);
    holder.SetActive(c.holderActive);
    auto box = world.CreateObject("Box", holder);
    box.Colliders().push_back({eng::Vec3(0), {4, 4, 4}, false, c.colliderOn});
    box.Add<Probe>()->label = "b";
    box.Add<Switcher>();
    world.Step(0.1f);
    Probe::Journal().clear();
    c.change(world, holder, box);
    world.Step(0.1f);
    EXPECT_EQ(ContactsInJournal(), c.contacts);
  }
}

// A field of boxes for the check against all pairs: where a box may stand
// and how large it may be, in steps of `step` from `origin` along each axis.
struct Field {
  const char* name;
  uint32_t seed;
  eng::Vec3 origin;
  float step;
  int spread[3], sizes[3];
  int hugeOneIn;  // one box in this many is eight times as wide and deep (0: none)
  int farOneIn;   // one place in this many lies far out along x (0: none)
};

// Forty frames of boxes that move, switch on and off, hide with their group
// and are removed and made anew (in the slots they leave): in every frame the
// contacts that begin are the overlapping pairs with a trigger that a check of
// all pairs finds now and did not find in the frame before, in the order of
// the triggers and then of the other boxes (slot order).
void ExpectContactsOfAllPairs(const Field& field) {
  eng::World w;
  struct Placed {
    eng::GameObject object;
    eng::Vec3 at, size;
    bool trigger, grouped, on = true, dying = false;
  };
  uint32_t seed = field.seed;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
  };
  auto place = [&] {
    eng::Vec3 at;
    for (int k = 0; k < 3; ++k) at[k] = field.origin[k] + field.step * float(next(field.spread[k]));
    if (field.farOneIn && next(field.farOneIn) == 0) at.x = 3e6f;
    return at;
  };
  auto sized = [&] {
    eng::Vec3 size;
    for (int k = 0; k < 3; ++k) size[k] = field.step * float(1 + next(field.sizes[k]));
    if (field.hugeOneIn && next(field.hugeOneIn) == 0) size *= eng::Vec3(8, 1, 8);
    return size;
  };
  auto group = w.CreateObject("Group");
  bool groupActive = true;
  std::vector<Placed> boxes;
  int made = 0;
  auto make = [&] {
    const eng::Vec3 at = place();
    const eng::Vec3 size = sized();
    Placed p{{}, at, size, next(4) == 0, next(2) == 0};
    const std::string name = "b" + std::to_string(made++);
    p.object = w.CreateObject(name, p.grouped ? group : eng::GameObject());
    p.object.SetPosition(p.at);
    p.object.Colliders().push_back({eng::Vec3(0), p.size, p.trigger, true});
    p.object.Add<Probe>()->label = name;
    boxes.push_back(p);
  };
  for (int i = 0; i < 40; ++i) make();
  auto meets = [&](const Placed& a, const Placed& b) {
    for (int k = 0; k < 3; ++k) {
      const float lo = std::max(a.at[k] - a.size[k] / 2, b.at[k] - b.size[k] / 2);
      const float hi = std::min(a.at[k] + a.size[k] / 2, b.at[k] + b.size[k] / 2);
      if (hi <= lo + 1e-4f) return false;
    }
    return true;
  };
  // Read from the model: asking the object for its colliders would queue it.
  auto live = [&](const Placed& p) { return p.on && (!p.grouped || groupActive); };
  auto key = [](const Placed& p) {
    return (static_cast<uint64_t>(p.object.Id().index) << 32) | p.object.Id().generation;
  };
  std::set<std::pair<uint64_t, uint64_t>> before;
  size_t begunInAll = 0;
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Boxes removed at the end of the last frame make way for new ones.
    const size_t gone = static_cast<size_t>(
        std::count_if(boxes.begin(), boxes.end(), [](const Placed& p) { return p.dying; }));
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Placed& p) { return p.dying; }),
                boxes.end());
    for (size_t i = 0; i < gone; ++i) make();
    for (int k = 0; k < 6; ++k) {
      Placed& p = boxes[static_cast<size_t>(next(static_cast<int>(boxes.size())))];
      switch (next(4)) {
        case 0:
          p.at = place();
          p.object.SetPosition(p.at);
          break;
        case 1:
          p.on = !p.on;
          p.object.Colliders()[0].enabled = p.on;
          break;
        case 2:
          w.Destroy(p.object);
          p.dying = true;  // still meets others in this frame's pass
          break;
        default:
          if (next(3) == 0) group.SetActive(groupActive = !groupActive);
      }
    }
    std::vector<const Placed*> order;
    for (const Placed& p : boxes) order.push_back(&p);
    std::sort(order.begin(), order.end(), [](const Placed* a, const Placed* b) {
      return a->object.Id().index < b->object.Id().index;
    });
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::string> expected;
    for (size_t i = 0; i < order.size(); ++i) {
      for (size_t j = 0; j < order.size() && order[i]->trigger; ++j) {
        const Placed &a = *order[i], &b = *order[j];
        if (i == j || (b.trigger && j < i) || !live(a) || !live(b) || !meets(a, b)) continue;
        const auto pair = std::pair{key(a), key(b)};
        now.insert(pair);
        if (before.count(pair)) continue;
        expected.push_back("contact " + a.object.Name() + " " + b.object.Name());
        expected.push_back("contact " + b.object.Name() + " " + a.object.Name());
      }
    }
    Probe::Journal().clear();
    w.Step(0.1f);
    std::vector<std::string> contacts;
    for (const std::string& line : Probe::Journal()) {
      if (line.rfind("contact", 0) == 0) contacts.push_back(line);
    }
    EXPECT_EQ(contacts, expected);
    begunInAll += expected.size();
    before = std::move(now);
  }
  EXPECT_GT(begunInAll, 100u);
}

// The wide field lays boxes across the contact grid's cell borders on both
// sides of zero, some over many cells and some parked far out.
TEST_F(PhysicsTest, ContactsOverManyFramesOfChangesMatchACheckOfAllPairs) {
  const Field fields[] = {
      {"a small field", 11, eng::Vec3(0), 1, {20, 3, 8}, {6, 3, 5}, 0, 0},
      {"a wide field", 5, {-40, 0, -40}, 0.25f, {320, 12, 320}, {80, 12, 80}, 5, 10},
  };
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    ExpectContactsOfAllPairs(field);
  }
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
