// Level decoration: quarter turns and materials drawn for the floor blocks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LevelFixture.h"
#include "game/board/OnEnvironments.h"

namespace leveltest {
namespace {

using game::OnEnvironments;

// The level's floor as the builder lays it out; and decoration objects of
// other shapes than the builder makes, for the holder rules.
class Decoration : public BoardWorld {
 protected:
  // A decoration object whose "Blocks" holder carries `blocks` floor blocks,
  // each laid out turned (0, 45, 0) in its parent with the material "layout".
  OnEnvironments* Make(int numDecor, int blocks, bool holder = true) {
    eng::GameObject root = w.CreateObject("Environment");
    eng::GameObject parent = holder ? w.CreateObject("Blocks", root) : root;
    for (int k = 0; k < blocks; ++k) Block(parent);
    auto* env = root.Add<OnEnvironments>();
    env->numDecor = numDecor;
    env->decor1 = {"grass", "grass_flowers", "grass_stones"};
    env->decor2 = {"sand", "sand_shells", "sand_stones"};
    env->decor3 = {"snow", "snow_ice", "snow_stones"};
    env->decor4 = {"stone", "stone_moss", "stone_cracks"};
    return env;
  }
  eng::GameObject Block(eng::GameObject parent) {
    eng::GameObject b = w.CreateObject("block", parent);
    b.SetLocalEulerAngles({0, 45, 0});
    b.Raw().mesh = eng::MeshRenderer{"floor", "layout", 0};
    return b;
  }
  static bool Untouched(eng::GameObject b) {
    return b.Mesh().material == "layout" &&
           std::abs(glm::dot(b.LocalRotation(), eng::QuatFromEuler({0, 45, 0}))) > 0.9999f;
  }
  // The quarter turn k of a block turned (-90, 90k, 0), or -1.
  static int QuarterTurn(eng::GameObject b) {
    for (int k = 0; k < 4; ++k) {
      const eng::Quat q = eng::QuatFromEuler({-90, 90.0f * k, 0});
      if (std::abs(glm::dot(b.Rotation(), q)) > 0.9999f) return k;
    }
    return -1;
  }
};

// A level's floor: every cell but the hero's row of 7 x 15, laid out by the builder.
std::vector<std::string> Field() {
  std::vector<std::string> rows(15, ". . . . . . .");
  rows.back() = "H . . . . . .";
  return rows;
}

TEST_F(Decoration, NumberZeroLeavesTheLayoutAndDrawsNothing) {
  Build(Field(), {}, "decor 0\n");
  const eng::GameObject blocks = w.Find("Board").Child(0);
  std::vector<std::pair<std::string, eng::Quat>> laid;
  for (int k = 0; k < blocks.ChildCount(); ++k) {
    laid.emplace_back(blocks.Child(k).Mesh().material, blocks.Child(k).LocalRotation());
  }
  Frames(1);
  ASSERT_EQ(blocks.ChildCount(), 105);
  for (int k = 0; k < blocks.ChildCount(); ++k) {
    EXPECT_EQ(blocks.Child(k).Mesh().material, laid[k].first) << "block " << k;
    EXPECT_EQ(blocks.Child(k).LocalRotation(), laid[k].second) << "block " << k;
  }
  eng::World reference;
  reference.Seed(7);
  EXPECT_EQ(w.RandomRange(0, 1000), reference.RandomRange(0, 1000));
}

TEST_F(Decoration, DrawsInOrderTurnThenMaterialPerBlock) {
  Build(Field(), {}, "decor 2\n");
  const auto* env = w.Find("Board").Get<OnEnvironments>();
  // The same draws, from a generator seeded alike: turn, then one to three
  // material draws, block after block.
  eng::World reference;
  reference.Seed(7);
  Frames(1);
  eng::GameObject blocks = env->gameObject().Child(0);
  ASSERT_EQ(blocks.ChildCount(), 105);
  int common = 0;
  for (int k = 0; k < blocks.ChildCount(); ++k) {
    eng::GameObject b = blocks.Child(k);
    const int turn = reference.RandomRange(0, 4);
    int g = 0;
    if (reference.RandomRange(0, 2) != 0 && reference.RandomRange(0, 2) != 0) {
      g = reference.RandomRange(0, 3);
    }
    EXPECT_EQ(QuarterTurn(b), turn) << "block " << k;
    EXPECT_EQ(b.Mesh().material, env->decor2[g]) << "block " << k;
    common += g == 0;
  }
  EXPECT_GT(common, 70) << "the first material is the common one (5 in 6)";
  EXPECT_LT(common, 105);
}

TEST_F(Decoration, UnknownSetNumberTurnsBlocksButKeepsMaterials) {
  for (int numDecor : {5, -1}) {
    OnEnvironments* env = Make(numDecor, 6);
    Frames(1);
    eng::GameObject blocks = env->gameObject().Child(0);
    for (int k = 0; k < blocks.ChildCount(); ++k) {
      EXPECT_GE(QuarterTurn(blocks.Child(k)), 0) << numDecor;
      EXPECT_EQ(blocks.Child(k).Mesh().material, "layout") << numDecor;
    }
    w.Destroy(env->gameObject());
    Frames(1);
  }
}

TEST_F(Decoration, OnlyDirectChildrenOfTheLastBlocksHolderAreDecorated) {
  OnEnvironments* env = Make(1, 3);
  eng::GameObject root = env->gameObject();
  eng::GameObject first = root.Child(0);
  eng::GameObject nested = Block(first.Child(1));
  eng::GameObject last = w.CreateObject("Blocks", root);
  eng::GameObject decorated = Block(last);
  eng::GameObject loose = Block(root);  // a sibling of the holders
  Frames(1);
  for (int k = 0; k < first.ChildCount(); ++k) EXPECT_TRUE(Untouched(first.Child(k)));
  EXPECT_TRUE(Untouched(nested));
  EXPECT_TRUE(Untouched(loose));
  EXPECT_GE(QuarterTurn(decorated), 0);
  EXPECT_NE(decorated.Mesh().material, "layout");
}

TEST_F(Decoration, WithoutABlocksChildTheObjectsOwnChildrenAreTheFloor) {
  OnEnvironments* env = Make(3, 4, false);
  eng::GameObject nested = Block(env->gameObject().Child(0));
  Frames(1);
  eng::GameObject root = env->gameObject();
  for (int k = 0; k < root.ChildCount(); ++k) {
    EXPECT_GE(QuarterTurn(root.Child(k)), 0);
    EXPECT_EQ(root.Child(k).Mesh().material.rfind("snow", 0), 0u);
  }
  EXPECT_TRUE(Untouched(nested));
}

}  // namespace
}  // namespace leveltest
