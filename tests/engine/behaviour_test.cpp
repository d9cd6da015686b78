// Behaviours: entry points and their order, removal at the end of the frame,
// named messages, spawning copies and the failure rule.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/TestBehaviours.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"

namespace {

using enginetest::NeedsObject;
using enginetest::Probe;

// These tests drive an eng::World by hand. Each creates objects, adds behaviours and calls Step
// once per frame, then checks counters on the behaviours or the journal. The journal is a static
// list of lines that Probe appends to, so its order shows the order in which entry points ran
// across objects. Whether a behaviour awakes inside Add or later depends on whether the world is
// loading or the object is a template.
ROOKERY_BEHAVIOUR(Probe);
ROOKERY_BEHAVIOUR(NeedsObject);

class BehaviourTest : public testing::Test {
 protected:
  // The fixture and its world are new for each test, but the journal is static and would still
  // hold the lines of the test before.
  void SetUp() override { Probe::Journal().clear(); }
  // The label is set only after Add returns. An awake that runs inside Add therefore journals an
  // empty label, while one put off by loading or by a template sees the real one.
  Probe* AddProbe(eng::GameObject o, const std::string& label) {
    auto* p = o.Add<Probe>();
    p->label = label;
    return p;
  }
  std::vector<std::string>& J() { return Probe::Journal(); }
  eng::World w;
};

TEST_F(BehaviourTest, ASceneStartsEveryBehaviourBeforeAnyUpdate) {
  w.BeginLoading();
  auto a = w.CreateObject("A");
  auto b = w.CreateObject("B");
  AddProbe(a, "a");
  AddProbe(b, "b");
  EXPECT_TRUE(J().empty());  // awake waits for the end of loading
  w.FinishLoading();
  w.Step(0.1f);
  EXPECT_EQ(J(), (std::vector<std::string>{"awake a", "awake b", "start a", "start b", "update a",
                                           "update b"}));
}

TEST_F(BehaviourTest, AddedAtRunTimeAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
  auto a = w.CreateObject("A");
  AddProbe(a, "a");
  EXPECT_EQ(J().back(), "awake ");  // label is set after Add returns
  w.Step(0.1f);
  // Entry 0 is the awake line written inside Add, so one step has to append the start at 1 and the
  // update at 2.
  EXPECT_EQ(J()[1], "start a");
  EXPECT_EQ(J()[2], "update a");
}

TEST_F(BehaviourTest, DisabledOrInactiveBehavioursDoNotUpdate) {
  auto a = w.CreateObject("A");
  auto* p = AddProbe(a, "a");
  p->enabled = false;
  w.Step(0.1f);
  EXPECT_EQ(p->updates, 0);
  p->enabled = true;
  a.SetActive(false);
  w.Step(0.1f);
  EXPECT_EQ(p->updates, 0);
  // An update needs both the enabled flag and an active object. The count then goes to 1, not 3,
  // as skipped frames are not made up for.
  a.SetActive(true);
  w.Step(0.1f);
  EXPECT_EQ(p->updates, 1);
}

// Destroys itself and then its object from within its own update, and goes on using both. This
// holds only because the world puts removal off until the frame ends.
class SelfRemover : public eng::BehaviourOf<SelfRemover> {
 public:
  static constexpr const char* kTypeName = "SelfRemover";
  static void Describe(eng::TypeInfo<SelfRemover>&) {}
  void Update() override {
    world().Destroy(this);
    world().Destroy(gameObject());
    AfterRemoval() = gameObject().Name();  // the step runs to its end
  }
  // Kept outside the behaviour, which is gone once the frame has ended.
  static std::string& AfterRemoval() {
    static std::string name;
    return name;
  }
};
ROOKERY_BEHAVIOUR(SelfRemover);

TEST_F(BehaviourTest, RemovalTakesEffectAtTheEndOfTheFrame) {
  auto a = w.CreateObject("A");
  a.Add<SelfRemover>();
  AddProbe(a, "a");
  // The string is static and outlives the test, so a value left by an earlier run in the same
  // process could satisfy the check below.
  SelfRemover::AfterRemoval().clear();
  w.Step(0.1f);
  EXPECT_EQ(SelfRemover::AfterRemoval(), "A");
  EXPECT_FALSE(a);
  // The probe was never destroyed directly; its destroy line comes from the removal of the object
  // that holds it.
  EXPECT_EQ(J().back(), "destroy a");
}

TEST_F(BehaviourTest, MessagesReachEveryHandlerOnTheObjectAtOnce) {
  auto a = w.CreateObject("A");
  auto* p1 = AddProbe(a, "one");
  auto* p2 = AddProbe(a, "two");
  p2->enabled = false;  // messages reach disabled behaviours too
  a.SendMessage("Ping");
  a.SendMessage("Add", 3);
  a.SendMessage("Say", std::string("hi"));
  a.SendMessage("Nobody");  // no handler: ignored
  EXPECT_EQ(p1->count, 3);
  EXPECT_EQ(p2->count, 3);
  EXPECT_NE(std::find(J().begin(), J().end(), "ping two"), J().end());
  // The last line comes from the second probe, so handlers run in the order they were added, and
  // the unhandled message after it journalled nothing.
  EXPECT_EQ(J().back(), "two says hi");
}

TEST_F(BehaviourTest, SpawnCopiesTheTreeAndRemapsReferencesIntoTheCopy) {
  auto t = w.CreateTemplate("Badge");
  auto star = w.CreateObject("star", t);
  star.Raw().sprite = eng::SpriteRenderer{};
  auto outside = w.CreateObject("Outside");
  auto* p = AddProbe(t, "tpl");
  p->target = star;
  // One reference into the tree and one out of it: the copy must point the first at its own child
  // and leave the second alone.
  p->list = {star, outside};
  EXPECT_TRUE(J().empty());  // templates do not awake
  EXPECT_FALSE(w.Find("Badge"));

  auto copy = w.Spawn(t, {1, 2, 3}, eng::QuatFromEuler({0, 90, 0}));
  // The copy awakes with its label already in place, so the fields are copied before awake runs.
  EXPECT_EQ(J().back(), "awake tpl");
  auto* cp = copy.Get<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->target, copy.Child(0));
  EXPECT_NE(cp->target, star);
  EXPECT_EQ(cp->list[1], outside);
  EXPECT_TRUE(copy.Child(0).HasSprite());
  EXPECT_EQ(copy.Position(), eng::Vec3(1, 2, 3));
  EXPECT_EQ(w.Find("Badge"), copy);
}

// A copy takes over the whole of an object's state: every component, each
// set away from its default here, and the tag, flags and transform.
TEST_F(BehaviourTest, SpawnCopiesEveryComponentOfEveryObject) {
  auto t = w.CreateTemplate("Kit");
  auto part = w.CreateObject("part", t);
  auto outside = w.CreateObject("Outside");
  eng::Object& o = part.Raw();
  o.tag = "Wall";
  o.activeSelf = false;
  o.ignoreRays = true;
  o.localPosition = {1, 2, 3};
  o.localRotation = eng::QuatFromEuler({10, 20, 30});
  o.localScale = {2, 3, 4};
  o.colliders = {{{0, 1, 0}, {2, 2, 2}, true, false}};
  o.mesh = eng::MeshRenderer{"barrel", "red", 3};
  o.sprite = eng::SpriteRenderer{"ring", {0.5f, 0.4f, 0.3f, 0.2f}, {2, 3}, 4};
  o.text3d = eng::TextMesh{"words", {0, 1, 0, 1}, 2, eng::TextAnchor::Left, 5};
  o.uiText = eng::UIText{"label", {1, 0, 0, 1}, 3, eng::TextAnchor::Right, 6};
  // The ids name an object outside the spawned tree, so a right copy holds the very same ids and
  // the comparison below can be exact.
  o.button = eng::UIButton{false,
                           {outside.Id(), "Probe", "Click", outside.Id()},
                           {outside.Id(), "Probe", "Refused", outside.Id()}};
  o.scroll = eng::ScrollRect{outside.Id(), -1, 2, 0.5f};
  o.audio = eng::AudioSource{"splash", 2};
  o.animation = eng::Animation{"roll", true};
  o.camera = eng::Camera{45, 1, 50, false, {1, 1, 1, 1}};

  auto copy = w.Spawn(t, {0, 0, 0}, eng::Quat{1, 0, 0, 0}).Child(0);
  ASSERT_TRUE(copy);
  // Without this check, a Child that handed back the original would make the comparison below pass
  // against itself.
  ASSERT_NE(copy, part);
  // The cast picks the comparison of ObjectState, the part of an object that a copy has to
  // reproduce.
  EXPECT_TRUE(static_cast<const eng::ObjectState&>(copy.Raw()) ==
              static_cast<const eng::ObjectState&>(o));
}

TEST_F(BehaviourTest, AMissingRequiredObjectStopsTheStepLogsAndTheNextFrameRuns) {
  eng::LogCapture log;
  auto a = w.CreateObject("Thing");
  auto* n = a.Add<NeedsObject>();
  w.Step(0.1f);
  w.Step(0.1f);
  // Both frames entered the update and neither got past the missing object: a failure ends that
  // step but does not switch the behaviour off.
  EXPECT_EQ(n->reached, 2);
  EXPECT_EQ(n->passed, 0);
  ASSERT_EQ(log.ErrorCount(), 2);
  EXPECT_TRUE(log.Contains("NeedsObject on 'Thing'"));
  EXPECT_TRUE(log.Contains("missing object 'Needed'"));
  w.CreateObject("Needed");
  w.Step(0.1f);
  EXPECT_EQ(n->passed, 1);
}

TEST_F(BehaviourTest, BehaviourRefKnowsWhenItsBehaviourIsGone) {
  auto a = w.CreateObject("A");
  eng::BehaviourRef<Probe> ref(AddProbe(a, "a"));
  EXPECT_TRUE(ref);
  // Only the behaviour is destroyed, so the reference turns false after the step while the
  // object's own handle stays true.
  w.Destroy(ref.Get());
  w.Step(0.1f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(a);
}

TEST_F(BehaviourTest, RandomRangeIsSeededAndStaysInRange) {
  w.Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(w.RandomRange(0, 4));
  w.Seed(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(w.RandomRange(0, 4), first[i]);
  // The upper bound is excluded, so 0 to 4 yields 0 through 3; an empty range such as 3 to 3 gives
  // back its lower bound.
  for (int v : first) EXPECT_TRUE(v >= 0 && v < 4);
  EXPECT_EQ(w.RandomRange(3, 3), 3);
}

}  // namespace
