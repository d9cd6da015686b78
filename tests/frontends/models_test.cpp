// The model and material tables: every name the scenes may use exists, every model
// is well formed and stands where the board expects it.
#include "frontends/render/models/Models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frontends/render/models/Materials.h"

namespace {

using namespace rookery::render;

TEST(Models, EveryModelIsAClosedListOfUnitNormalTriangles) {
  for (const std::string& name : ModelNames()) {
    SCOPED_TRACE(name);
    const Mesh* mesh = FindModel(name);
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->vertices.empty());
    // Vertices are stored three to a triangle without an index list, so a remainder means a broken
    // triangle.
    EXPECT_EQ(mesh->vertices.size() % 3, 0u);
    for (const Vertex& v : mesh->vertices) {
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
      // The comparison is per component, and the slack of 1e-4 absorbs rounding. Bounds that are
      // too tight would mislead code that centres or places a model by them.
      ASSERT_TRUE(glm::all(glm::greaterThanEqual(v.position, mesh->boundsMin - 1e-4f)));
      ASSERT_TRUE(glm::all(glm::lessThanEqual(v.position, mesh->boundsMax + 1e-4f)));
    }
  }
}

TEST(Models, NamesTheScenesUseExist) {
  for (const char* name :
       {"knight1", "knight8", "knight10",   "goblin",      "skeleton", "boss_ogre",  "boss_lord",
        "sword",   "lever",   "door_frame", "door_leaf",   "rock",     "gate",       "trap",
        "barrel",  "hole",    "portal",     "portal_exit", "guard",    "guard_aura", "princess",
        "floor",   "wall",    "water",      "arrow",       "marker",   "kill",       "notkill",
        "sky",     "stars1",  "stars2",     "stars3",      "spark",    "shard",      "drop",
        "cube",    "confetti"}) {
    EXPECT_NE(FindModel(name), nullptr) << name;
  }
  // Lookup is case-sensitive, and an unknown or empty name gives null instead of a substitute
  // model.
  EXPECT_EQ(FindModel("Knight1"), nullptr);
  EXPECT_EQ(FindModel(""), nullptr);
}

// Board pieces stand on the floor top and fit their 5 x 5 cell (bosses may spill
// over); the barrel is centred for rolling and the floor block lies on its back.
TEST(Models, PiecesStandOnTheFloorInsideTheirCell) {
  struct Case {
    const char* name;
    // Half of the 5-unit cell is 2.5; the ogre's 3.5 lets it reach one unit into the neighbouring
    // cell on each side.
    float halfWidth;
  };
  for (const Case& c :
       {Case{"knight1", 2.5f}, Case{"goblin", 2.5f}, Case{"princess", 2.5f}, Case{"trap", 2.5f},
        Case{"wall", 2.5f}, Case{"guard", 2.5f}, Case{"boss_ogre", 3.5f}}) {
    SCOPED_TRACE(c.name);
    const Mesh* mesh = FindModel(c.name);
    EXPECT_NEAR(mesh->boundsMin.y, 0.0f, 0.05f);
    // This takes the farthest reach from the model's origin, not half its width. A model spanning
    // x from -1 to 3 is 4 wide but reaches 3, so it fails a limit of 2.5.
    EXPECT_LE(std::max(std::abs(mesh->boundsMin.x), mesh->boundsMax.x), c.halfWidth);
    EXPECT_LE(std::max(std::abs(mesh->boundsMin.z), mesh->boundsMax.z), c.halfWidth);
  }
  const Mesh* barrel = FindModel("barrel");
  // Equal reach above and below the origin puts the rolling axis through the middle, with a radius
  // of about 2.
  EXPECT_NEAR(barrel->boundsMin.y, -barrel->boundsMax.y, 0.05f);
  EXPECT_NEAR(barrel->boundsMax.y, 2.0f, 0.05f);
  const Mesh* floor = FindModel("floor");
  EXPECT_NEAR(floor->boundsMin.x, -2.5f, 0.05f);
  // The block is over 2 units long in y yet reaches less than 0.5 forward in z, so its extent lies
  // along y, unlike the pieces that stand on y = 0.
  EXPECT_GT(floor->boundsMax.y - floor->boundsMin.y, 2.0f);
  EXPECT_LT(floor->boundsMax.z, 0.5f);
}

TEST(Models, BossesAreClearlyBiggerThanTheHero) {
  // For a model standing on y = 0 the upper bound is its height: a hero 3 units tall needs bosses
  // above 4.5.
  const float hero = FindModel("knight1")->boundsMax.y;
  for (const char* boss : {"boss_ogre", "boss_lord"})
    EXPECT_GT(FindModel(boss)->boundsMax.y, 1.5f * hero);
}

TEST(Materials, FloorSetsAndDefaultsExist) {
  for (const char* set : {"grass", "stone", "sand", "snow"}) {
    // Variants are numbered 0 to 2 and appended to the set name, which is why grass3 below has to
    // be unknown.
    for (int variant = 0; variant < 3; ++variant) {
      EXPECT_NE(FindMaterial(set + std::to_string(variant)), nullptr) << set << variant;
    }
  }
  const Material* plain = FindMaterial("default");
  ASSERT_NE(plain, nullptr);
  // The default material returns the model's own colour exactly, so no tolerance is used.
  EXPECT_EQ(plain->Apply({0.2f, 0.4f, 0.6f}), glm::vec3(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(FindMaterial("grass3"), nullptr);
}

TEST(Materials, VariantsOfASetDifferOnlyWhereTheyShould) {
  const Material* common = FindMaterial("grass0");
  const Material* flowers = FindMaterial("grass1");
  // Distances are taken in RGB. Pure blue must come out clearly different between the two variants
  // while pure red stays nearly the same, so a variant may recolour its blue parts without
  // shifting the rest of the floor.
  EXPECT_GT(glm::distance(common->Apply({0, 0, 1}), flowers->Apply({0, 0, 1})), 0.3f);
  EXPECT_LT(glm::distance(common->Apply({1, 0, 0}), flowers->Apply({1, 0, 0})), 0.1f);
}

}  // namespace
