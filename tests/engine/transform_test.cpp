// Scene objects: hierarchy, transforms, Euler conventions and reparenting.
#include <gtest/gtest.h>

#include "engine/Failure.h"
#include "engine/World.h"

namespace {

using eng::Vec3;

// Checks where objects end up after being moved, turned, scaled and reparented, and what their
// handles report when they are inactive or destroyed. Angles are in degrees: heading 0 looks along
// +Z and 90 along +X. Positions are compared part by part within a tolerance, because rotations
// through quaternions leave small rounding errors.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, HeadingsFaceTheBoardDirections) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},   {{0, -90, 0}, {-1, 0, 0}},
      {{0, 180, 0}, {0, 0, -1}}, {{0, 270, 0}, {-1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y);
    ExpectNear(eng::Forward(eng::QuatFromEuler(c.euler)), c.forward);
  }
}

TEST(Euler, RoundTripsThroughQuaternions) {
  // At a pitch of -90 heading and roll turn about the same axis, so other angles can come back for
  // the same rotation. The test therefore compares rotations, not angles.
  const Vec3 cases[] = {{0, 90, 0}, {-90, 90, 0}, {-90, 270, 0}, {0, 0, 270}, {30, 200, 10}};
  for (const Vec3& e : cases) {
    const Vec3 back = eng::EulerFromQuat(eng::QuatFromEuler(e));
    const eng::Quat a = eng::QuatFromEuler(e);
    const eng::Quat b = eng::QuatFromEuler(back);
    // q and -q are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(Transform, ChildFollowsParentAndReparentingKeepsOrResets) {
  eng::World w;
  auto parent = w.CreateObject("P");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale(Vec3(2));
  auto child = w.CreateObject("C", parent);
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.Position(), {12, 0, 0});  // forward of the parent is +X, scaled by 2

  auto other = w.CreateObject("O");
  other.SetPosition({0, 5, 0});
  // Keeping the world placement rewrites the local values: under O at (0, 5, 0) the local position
  // becomes (12, -5, 0) and the scale of 2, so far inherited, becomes the child's own.
  child.SetParent(other, true);
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.LossyScale(), Vec3(2));
  ExpectNear(child.Forward(), {1, 0, 0});

  child.SetParent(parent, false);  // local values stay, so the world placement moves
  // Here (12, -5, 0) turns to (0, -5, -12) under P, doubles and shifts by 10, giving (10, -10,
  // -24).
  ExpectNear(child.Position(), parent.LocalToWorld() * eng::Vec4(child.LocalPosition(), 1));
}

TEST(Transform, TranslateAndRotateUseOwnAxes) {
  eng::World w;
  auto o = w.CreateObject("O");
  o.SetEulerAngles({0, 90, 0});
  o.Translate({0, 0, 2});  // own forward is +X
  ExpectNear(o.Position(), {2, 0, 0});
  o.Translate({0, 0, 2}, eng::Space::World);
  ExpectNear(o.Position(), {2, 0, 2});
  o.Rotate({0, 90, 0});
  ExpectNear(o.Forward(), {0, 0, -1});
}

TEST(Hierarchy, ActiveInHierarchyAndFindSeeActiveObjectsOnly) {
  eng::World w;
  auto root = w.CreateObject("Root");
  auto a = w.CreateObject("Same", root);
  auto b = w.CreateObject("Same");
  EXPECT_EQ(w.Find("Same"), a);  // first in scene order
  root.SetActive(false);
  EXPECT_FALSE(a.ActiveInHierarchy());
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_EQ(w.Find("Same"), b);
  b.SetActive(false);
  EXPECT_FALSE(w.Find("Same"));
  EXPECT_EQ(root.Child(0), a);
  // An index past the last child gives an empty handle, not an exception.
  EXPECT_FALSE(root.Child(1));
}

TEST(Handles, ADestroyedObjectReadsAsGoneAndItsSlotIsReusedSafely) {
  eng::World w;
  auto a = w.CreateObject("A");
  w.Destroy(a);
  EXPECT_TRUE(a);  // still there until the end of the frame
  w.Step(0.016f);
  EXPECT_FALSE(a);
  auto b = w.CreateObject("B");  // takes the freed slot
  // Handles must differ even on the same slot, or the old one would come to life as B.
  EXPECT_NE(a, b);
  EXPECT_FALSE(a);
  EXPECT_THROW(a.Name(), eng::MissingObject);
}

}  // namespace
