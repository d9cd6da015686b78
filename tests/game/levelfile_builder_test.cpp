// The level builder against the scene contract: every well-known object once,
// the arrow's markers and indicators without colliders, a collider under every
// cell centre but the holes', the pieces with their names, tags, children and
// values, lever links, the level timer made once across loads, and a camera
// that shows the whole board between the interface's bands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/board/OnEnemy.h"
#include "game/board/OnEnvironments.h"
#include "game/board/OnLever.h"
#include "game/board/OnLeverTarget.h"
#include "game/board/TrapController.h"
#include "game/hero/Controll.h"
#include "game/level/GameManager.h"
#include "game/level/OnSystemObject.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/levelfile/LevelValidator.h"
#include "game/platform/ASSDK.h"
#include "support/TempDir.h"

namespace game::levelfile {
namespace {

const std::string kContent = ROOKERY_SOURCE_DIR "/content";
const std::string kFixtures = ROOKERY_SOURCE_DIR "/tests/game/levels";

// A world with the game's scenes and a content folder whose levels are the
// test fixtures (the rest of the content is the game's own).
class LevelBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const char* dir : {"scenes", "templates", "fonts", "strings"}) {
      fs::create_directory_symlink(fs::path(kContent) / dir, temp_.path() / dir);
    }
    fs::create_symlink(fs::path(kContent) / "languages.json", temp_.path() / "languages.json");
    fs::create_directory_symlink(kFixtures, temp_.path() / "levels");
    root_ = temp_.path().string();
    SetUpWorld(world_, root_);
    world_.Prefs().SetInt("curSkin", 1);
  }

  // Loads and starts a scene; the log's lines tell why a load failed.
  bool Load(const std::string& scene) {
    // curLevel is set before the load, as the level's objects may read it while they are made. The
    // scene's name must be a number, or stoi throws.
    ASSDK::Instance(world_)->curLevel = std::stoi(scene);
    const bool ok = world_.LoadScene(scene);
    // One frame lets the components start; several checks depend on what they do then, such as the
    // replaced delayWin and the removed placeholder skin.
    world_.Step(1.0f / 60);
    // An error in the log fails the test even when LoadScene reports success.
    for (const auto& line : log_.Lines()) {
      if (line.level == eng::LogLevel::Error) ADD_FAILURE() << line.text;
    }
    return ok;
  }

  void StepFor(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world_.Step(1.0f / 60);
  }

  // Active objects with that name.
  int Count(const std::string& name) const {
    int n = 0;
    // Adds 1 for each match. Objects that are inactive, or sit under an inactive parent, are left
    // out.
    for (eng::GameObject o : world_.AllObjects()) n += o.ActiveInHierarchy() && o.Name() == name;
    return n;
  }

  // Casts a ray straight down through a cell's centre. Row 0 is the file's top line and lies
  // farthest away: with cells of 5 and 18 rows, column 2 of row 0 is at x = 10, z = 85. An empty
  // result means that the ray met nothing.
  std::optional<eng::RaycastHit> Probe(int column, int row, int rows) const {
    const eng::Vec3 centre(kCellSize * column, 0, kCellSize * (rows - 1 - row));
    return world_.Raycast({centre + eng::Vec3(0, 10.1f, 0), eng::Vec3(0, -1, 0)});
  }

  // Members are destroyed in reverse order, so the folder outlives the world that reads from it.
  // log_ exists before SetUp runs, so the world's set-up is captured too.
  rookery_test::TempDir temp_;
  std::string root_;
  eng::World world_;
  eng::LogCapture log_;
};

// Level 1 is used because it has a tutorial panel as well. Objects are looked up by name
// throughout the game, so a missing or doubled name would lead a lookup astray.
TEST_F(LevelBuilderTest, EveryWellKnownObjectOnce) {
  ASSERT_TRUE(Load("1"));
  for (const char* name : {"Hero",
                           "OnHeroArrow",
                           "sky",
                           "notkill",
                           "kill",
                           "Canvas",
                           "SystemObject",
                           "GameManager",
                           "forLevelTimer",
                           "levelTimer",
                           "levelTimerObject",
                           "GUI",
                           "scoreLevel",
                           "t_curScore",
                           "t_levelNum",
                           "t_levelText",
                           "TEXT",
                           "endlevelEffect",
                           "s_slide",
                           "s_splash",
                           "s_hit",
                           "s_weapon",
                           "s_lever",
                           "s_victory",
                           "s_defeat",
                           "b_menu",
                           "b_restart",
                           "b_select",
                           "b_skipLevel",
                           "ASSDK",
                           "skinHero",
                           "Blocks",
                           "tutor_axies"}) {
    EXPECT_EQ(Count(name), 1) << name;
  }
  for (int n = 0; n <= 17; ++n) EXPECT_EQ(Count(std::to_string(n)), 1) << "marker " << n;
  // The attention icon hides itself while the score is low, but it is there.
  int attention = 0;
  // Count would skip the icon once it has hidden itself, so this loop looks at inactive objects
  // too.
  for (eng::GameObject o : world_.AllObjects()) attention += o.Name() == "attention";
  EXPECT_EQ(attention, 1);
  EXPECT_EQ(Count("previewSkin"), 0) << "the hero removes the placeholder when the level starts";
  // The message is only built when the check fails, so front() is not called on an empty log.
  EXPECT_EQ(log_.ErrorCount(), 0) << log_.Lines().front().text;
}

// Probes go down from the arrow's markers. A collider on the arrow or on one of its children could
// be met before the piece below.
TEST_F(LevelBuilderTest, ArrowMarkersAndIndicatorsHaveNoColliders) {
  ASSERT_TRUE(Load("1"));
  eng::GameObject arrow = world_.Find("OnHeroArrow");
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(arrow.Colliders().empty());
  // The 18 markers, 0 to 17, and three more children.
  ASSERT_EQ(arrow.ChildCount(), 21);
  for (int k = 0; k < arrow.ChildCount(); ++k) {
    eng::GameObject child = arrow.Child(k);
    EXPECT_TRUE(child.Colliders().empty()) << child.Name();
    EXPECT_EQ(child.ChildCount(), 0) << child.Name();
  }
  for (int n = 0; n <= 17; ++n) {
    eng::GameObject marker = arrow.FindChild(std::to_string(n));
    const eng::Vec3 down = marker.Forward();
    EXPECT_NEAR(down.y, -1, 1e-5) << "marker " << n << " forward points down";
  }
}

TEST_F(LevelBuilderTest, CollidersUnderEveryCellButHoles) {
  ASSERT_TRUE(Load("3"));
  // The fixture is read a second time through the validator, which gives the expected layout
  // independently of the objects the builder made.
  const auto checked = CheckLevelFile(kFixtures + "/3.txt", "3.txt");
  ASSERT_TRUE(checked.Ok()) << checked.Report();
  const LevelFile& level = checked.file;
  for (int r = 0; r < level.Rows(); ++r) {
    for (int c = 0; c < level.Columns(); ++c) {
      // The lookup can be dereferenced because the file has passed its check above.
      const LegendEntry e = *level.Lookup(level.rows[r][c].symbol);
      const auto hit = Probe(c, r, level.Rows());
      if (e.kind == PieceKind::Hole) {
        // hit is empty when this holds; the message reads it only on failure, when there is an
        // object to name.
        EXPECT_FALSE(hit) << "hole at " << c << "," << r << " hit " << hit->object.Path();
        continue;
      }
      ASSERT_TRUE(hit) << "nothing under cell " << c << "," << r;
      EXPECT_LT(hit->point.y, 10.1f);
      // What the probe meets stands on this cell, not on a neighbour.
      const eng::Vec3 at = hit->object.Position();
      // Neighbouring centres are a whole cell apart, so 0.01 leaves room for rounding but not for
      // a piece of the next cell.
      EXPECT_NEAR(at.x, kCellSize * c, 0.01f) << hit->object.Path();
      EXPECT_NEAR(at.z, kCellSize * (level.Rows() - 1 - r), 0.01f) << hit->object.Path();
    }
  }
}

struct TagCase {
  const char* symbol;
  const char* tag;
};

// The tag of the first thing under a cell's centre is what a probe learns about the cell, so a
// floor or a part with another tag must not come first.
TEST_F(LevelBuilderTest, ProbesMeetEachPieceByItsTag) {
  ASSERT_TRUE(Load("3"));
  const auto checked = CheckLevelFile(kFixtures + "/3.txt", "3.txt");
  const LevelFile& level = checked.file;
  const TagCase cases[] = {{"#", "Wall"},     {"E1", "Enemy"}, {"S", "Weapon"},   {"l", "Lever"},
                           {"T", "Trap"},     {"R", "Roll"},   {"P", "Delivery"}, {"d", "Door"},
                           {"Q", "Princess"}, {"r", "Wall"},   {"K", "Enemy"},    {".", "Floor"},
                           {"O", "Floor"},    {"H", "Player"}};
  for (const TagCase& tc : cases) {
    // Without this flag a symbol that has gone from the fixture would pass with nothing checked.
    bool seen = false;
    for (int r = 0; r < level.Rows(); ++r) {
      for (int c = 0; c < level.Columns(); ++c) {
        if (level.rows[r][c].symbol != tc.symbol) continue;
        seen = true;
        const auto hit = Probe(c, r, level.Rows());
        ASSERT_TRUE(hit) << tc.symbol;
        EXPECT_EQ(hit->object.Tag(), tc.tag) << tc.symbol << " at " << c << "," << r;
      }
    }
    EXPECT_TRUE(seen) << tc.symbol << " is missing from the fixture";
  }
}

// A thrown lever turns a quarter about Z; it must still stop the hero on its cell.
TEST_F(LevelBuilderTest, AThrownLeverStillMeetsTheProbeOfItsCell) {
  ASSERT_TRUE(Load("3"));
  const auto checked = CheckLevelFile(kFixtures + "/3.txt", "3.txt");
  const LevelFile& level = checked.file;
  for (int r = 0; r < level.Rows(); ++r) {
    for (int c = 0; c < level.Columns(); ++c) {
      if (level.rows[r][c].symbol != "l") continue;
      const auto before = Probe(c, r, level.Rows());
      ASSERT_TRUE(before);
      ASSERT_EQ(before->object.Tag(), "Lever");
      eng::GameObject lever = before->object;
      // The rotation is set directly, which tests the collider's shape alone, without the lever's
      // own behaviour or its targets.
      lever.SetEulerAngles({0, 0, -90});
      // Probes start from markers whose positions carry rounding; one a hair
      // off the centre must meet the thrown lever too.
      const eng::Vec3 centre(kCellSize * c, 0, kCellSize * (level.Rows() - 1 - r));
      // The turned collider must still have some width around the centre: a ray that only just met
      // its edge would miss it at one of the offsets.
      for (float dx : {-0.01f, 0.0f, 0.01f}) {
        const auto near = world_.Raycast({centre + eng::Vec3(dx, 10.1f, 0), eng::Vec3(0, -1, 0)});
        ASSERT_TRUE(near);
        EXPECT_EQ(near->object, before->object) << dx;
      }
      const auto after = Probe(c, r, level.Rows());
      ASSERT_TRUE(after);
      EXPECT_EQ(after->object, before->object);
      // One lever is enough. Falling out of both loops means that none was found, which the FAIL
      // below reports.
      return;
    }
  }
  FAIL() << "the fixture has no lever";
}

TEST_F(LevelBuilderTest, PiecesCarryTheirValuesAndLinks) {
  ASSERT_TRUE(Load("3"));
  auto* manager = world_.Find("GameManager").Get<GameManager>();
  EXPECT_FLOAT_EQ(manager->delayWin, -1.65f) << "-1.5 in the file, replaced at start";
  EXPECT_EQ(world_.Find("Hero").Get<Controll>()->level, 2);
  EXPECT_GE(world_.Find("Hero").Get<Controll>()->skins.size(), 8u);

  eng::GameObject boss = world_.Find("Boss2");
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss.Get<OnEnemy>()->level, 12);
  EXPECT_GE(boss.ChildCount(), 2);

  auto* lever = world_.Find("Lever_4_3").Get<OnLever>();
  ASSERT_NE(lever, nullptr);
  ASSERT_TRUE(lever->targetLever);
  EXPECT_EQ(lever->targetLever.Name(), "Door");
  ASSERT_TRUE(lever->targetLever2);
  EXPECT_EQ(lever->targetLever2.Name(), "Door");
  EXPECT_NE(lever->targetLever, lever->targetLever2);
  EXPECT_EQ(lever->targetLever.Tag(), "Door");
  EXPECT_EQ(lever->targetLever.Colliders().size(), 1u);
  ASSERT_EQ(lever->targetLever.ChildCount(), 3) << "two door leaves and the padlock";
  EXPECT_EQ(lever->targetLever.Child(2).Name(), "shut");

  auto* rock = world_.Find("Rock_5_1").Get<OnLeverTarget>();
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->numLever, 2);
  EXPECT_TRUE(rock->boomAndWather);
  ASSERT_TRUE(rock->destroyToo);
  EXPECT_EQ(rock->destroyToo.Tag(), "Enemy");

  auto* guard = world_.Find("Guard_4_1").Get<TrapController>();
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->MoveDirection, TrapController::Left);
  EXPECT_FLOAT_EQ(guard->Interval, 0.25f);

  eng::GameObject barrel = world_.Find("Barrel_3_2");
  ASSERT_TRUE(barrel);
  EXPECT_FLOAT_EQ(barrel.Position().y, 2);
  EXPECT_TRUE(barrel.Child(0).HasAnimation());
  ASSERT_TRUE(barrel.FirstSolidCollider());

  eng::GameObject exit = world_.Find("DeliveryOut");
  EXPECT_EQ(exit.Parent(), eng::GameObject());
  EXPECT_EQ(exit.LocalPosition(), exit.Position());

  auto* decor = world_.Find("Board").Get<OnEnvironments>();
  EXPECT_EQ(decor->numDecor, 3);
  for (const auto* set : {&decor->decor1, &decor->decor2, &decor->decor3, &decor->decor4}) {
    EXPECT_GE(set->size(), 3u);
  }
  EXPECT_GE(world_.Find("SystemObject").Get<OnSystemObject>()->effect.size(), 11u);
}

// The timer outlives a scene so that a countdown can go on after a reload. Each load must
// therefore find the existing one and not add another.
TEST_F(LevelBuilderTest, LevelTimerMadeOnceAcrossLoads) {
  ASSERT_TRUE(Load("1"));
  const eng::GameObject first = world_.Find("forLevelTimer");
  ASSERT_TRUE(Load("2"));
  EXPECT_EQ(Count("forLevelTimer"), 1);
  // The count alone would also pass if the old timer were replaced by a new one; comparing the
  // handles rules that out.
  EXPECT_EQ(world_.Find("forLevelTimer"), first) << "the first one survives";
  ASSERT_TRUE(Load("1"));
  EXPECT_EQ(Count("forLevelTimer"), 1);
  // The same holds for the platform bridge, whose curLevel is set before each load.
  EXPECT_EQ(Count("ASSDK"), 1);
}

TEST_F(LevelBuilderTest, CameraShowsTheLargestBoardBetweenTheBands) {
  ASSERT_TRUE(Load("4"));
  const eng::Vec2 screen = world_.GetInput().screenSize;
  // The board's outer edges lie half a cell beyond the outer centres. Seven columns of 5 run from
  // -2.5 to 32.5 and 18 rows from -2.5 to 87.5, so these are its four corners.
  for (float x : {-2.5f, 32.5f}) {
    for (float z : {-2.5f, 87.5f}) {
      const auto p = world_.WorldToScreen({x, 0, z});
      ASSERT_TRUE(p);
      // The board keeps 3% of the width free at each side, and stays between 25% and 89% of the
      // height. Screen y grows downwards.
      EXPECT_GT(p->x, 0.03f * screen.x);
      EXPECT_LT(p->x, 0.97f * screen.x);
      EXPECT_GT(p->y, 0.25f * screen.y);
      EXPECT_LT(p->y, 0.89f * screen.y);
    }
  }
  // The far row's cells are still large enough to aim at.
  const auto a = world_.WorldToScreen({0, 0, 85});
  // Two neighbouring centres in the farthest row, where perspective makes the cells smallest.
  const auto b = world_.WorldToScreen({5, 0, 85});
  EXPECT_GT(b->x - a->x, 55) << "pixels across a far cell";
  // The buttons stay above the board.
  const auto button = world_.WorldToScreen(world_.Find("b_menu").Position());
  EXPECT_LT(button->y, 0.15f * screen.y);
}

// Level 5's strip is shown a part at a time: it opens on the far rows under
// the top bar, then the view finds the hero on the near ones, the board running
// down nearly to the bottom edge, clear of the sound button.
TEST_F(LevelBuilderTest, ThinBoardWithoutHintRunsDownBesideTheSoundButton) {
  ASSERT_TRUE(Load("5"));  // three cells by eighteen
  const eng::Vec2 screen = world_.GetInput().screenSize;
  const auto far = world_.WorldToScreen({0, 0, 87.5f});
  ASSERT_TRUE(far);
  EXPECT_GT(far->y, 0.25f * screen.y);
  StepFor(3);
  const auto nearLeft = world_.WorldToScreen({-2.5f, 0, -2.5f});
  const auto nearRight = world_.WorldToScreen({12.5f, 0, -2.5f});
  ASSERT_TRUE(nearLeft && nearRight);
  EXPECT_GT(nearLeft->y, 0.85f * screen.y) << "the board uses the height under it";
  EXPECT_LT(nearLeft->y, 0.96f * screen.y);
  EXPECT_GT(nearLeft->x, 0.14f * screen.x);
  EXPECT_LT(nearRight->x, 0.86f * screen.x) << "clear of the sound button";
}

// On a phone taller than 9:16 the top bar keeps to the screen's top edge and
// the thin board's view grows into the height below it, its cells as large;
// turned to 9:16 in the middle of the level, the bar and the view fit the new
// shape.
TEST_F(LevelBuilderTest, TallPhoneGivesItsHeightToTheBoard) {
  struct Seen {
    float cell, near, menu;  // cell width, near edge, menu button: pixels
  };
  auto seen = [&] {
    const auto left = world_.WorldToScreen({-2.5f, 0, -2.5f});
    const auto right = world_.WorldToScreen({2.5f, 0, -2.5f});
    const auto menu = world_.WorldToScreen(world_.Find("b_menu").Position());
    EXPECT_TRUE(left && right && menu);
    return Seen{right->x - left->x, left->y, menu->y};
  };
  world_.GetInput().screenSize = {390, 693};  // 9:16
  ASSERT_TRUE(Load("5"));                     // three cells by eighteen
  StepFor(3);                                 // the view at the hero, on the near rows
  const Seen usual = seen();
  world_.GetInput().screenSize = {390, 844};
  ASSERT_TRUE(Load("5"));
  StepFor(3);
  const Seen tall = seen();
  EXPECT_NEAR(tall.menu, usual.menu, 1) << "the top bar keeps its distance from the top edge";
  EXPECT_GT(tall.near, usual.near + 100) << "the board runs down into the extra height";
  EXPECT_LT(tall.near, 844 - 0.04f * 693);
  EXPECT_NEAR(tall.cell, usual.cell, 0.1f * usual.cell) << "more rows, not larger cells";
  world_.GetInput().screenSize = {390, 693};
  StepFor(2);  // the view settles on the new shape
  const Seen turned = seen();
  EXPECT_NEAR(turned.menu, usual.menu, 1);
  EXPECT_NEAR(turned.near, usual.near, 1);
  EXPECT_NEAR(turned.cell, usual.cell, 1);
}

TEST_F(LevelBuilderTest, SmallBoardKeepsTheInterfaceAboveTheProbes) {
  ASSERT_TRUE(Load("2"));  // three cells by two
  for (eng::GameObject o : world_.AllObjects()) {
    // Only buttons with colliders matter, since nothing else tagged as one can be met by a ray.
    if (o.Tag() != "Button" || o.Colliders().empty()) continue;
    // Probes start at 10.1 and go down, so a button above 20 can never be met in place of a piece,
    // however close the camera is to a small board.
    EXPECT_GT(o.Position().y, 20) << o.Path();
  }
  const auto a = world_.WorldToScreen({0, 0, 0});
  const auto b = world_.WorldToScreen({5, 0, 0});
  // Two rows would leave room for huge cells; the limit is 22% of the screen's width per cell.
  EXPECT_LT(b->x - a->x, 0.22f * world_.GetInput().screenSize.x) << "a cell is not blown up";
}

// A sprite's box on the screen, in pixels: [min, max] corners.
struct ScreenBox {
  eng::Vec2 lo, hi;
};

// Projects the sprite's four corners and takes the box around them, so a sprite tilted towards the
// camera is measured as it appears on the screen.
ScreenBox BoxOf(const eng::World& world, eng::GameObject o) {
  eng::Vec3 scale(1);
  // A sprite's size is in its own units, so the scales of all its parents are multiplied in: size
  // 2 under scales 0.5 and 3 becomes 3.
  for (eng::GameObject p = o; p; p = p.Parent()) scale *= p.LocalScale();
  const eng::Vec2 size = o.Sprite().size * eng::Vec2(scale);
  // Starts inside out, so that the first corner sets both ends of the box.
  ScreenBox box{eng::Vec2(1e9f), eng::Vec2(-1e9f)};
  for (float sx : {-0.5f, 0.5f}) {
    for (float sy : {-0.5f, 0.5f}) {
      const auto p =
          world.WorldToScreen(o.Position() + o.Right() * (sx * size.x) + o.Up() * (sy * size.y));
      EXPECT_TRUE(p) << o.Path();
      // A corner that cannot be projected has already failed the check above; the fallback only
      // avoids reading an empty optional.
      box.lo = glm::min(box.lo, p.value_or(eng::Vec2(0)));
      box.hi = glm::max(box.hi, p.value_or(eng::Vec2(0)));
    }
  }
  return box;
}

// The top of the screen: the buttons, the countdown, the score and the level
// progress circles keep apart from one another and above the board's band.
TEST_F(LevelBuilderTest, InterfaceAtTheTopKeepsItsItemsApart) {
  ASSERT_TRUE(Load("1"));
  std::vector<eng::GameObject> items;
  for (const char* name : {"b_menu", "b_restart", "b_select", "b_skipLevel"}) {
    items.push_back(world_.Find(name));
  }
  // The texts are measured by their pill, a child with a sprite, because BoxOf needs a sprite's
  // size.
  items.push_back(world_.Find("levelTimer").FindChild("pill"));
  items.push_back(world_.Find("t_curScore").FindChild("pill"));
  for (const char* circle : {"c1", "c2", "c3", "c4", "c5"}) {
    items.push_back(world_.Find("levelPanel").FindChild(circle));
  }
  const eng::Vec2 screen = world_.GetInput().screenSize;
  std::vector<ScreenBox> boxes;
  for (eng::GameObject o : items) {
    // Checked before BoxOf, which reads the sprite without asking whether there is one.
    ASSERT_TRUE(o && o.HasSprite());
    boxes.push_back(BoxOf(world_, o));
    EXPECT_GT(boxes.back().lo.x, 0) << o.Path();
    EXPECT_LT(boxes.back().hi.x, screen.x) << o.Path();
    EXPECT_GT(boxes.back().lo.y, 0.01f * screen.y) << o.Path();
    EXPECT_LT(boxes.back().hi.y, 0.26f * screen.y) << o.Path();
  }
  // Starting b after a compares each pair once: 55 pairs for the 11 items.
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      // Two boxes are apart when a gap separates them on at least one axis. The comparisons are
      // strict, so touching edges count as meeting.
      const bool apart = boxes[a].hi.x < boxes[b].lo.x || boxes[b].hi.x < boxes[a].lo.x ||
                         boxes[a].hi.y < boxes[b].lo.y || boxes[b].hi.y < boxes[a].lo.y;
      EXPECT_TRUE(apart) << items[a].Path() << " meets " << items[b].Path();
    }
  }
}

// The levels ending in 2 hold the rating panel out of view on the interface;
// every level ends in confetti alone.
TEST_F(LevelBuilderTest, RatingPanelWaitsOutOfViewInTheLevelsEndingInTwo) {
  for (const auto& [level, rating] :
       {std::pair{"1", false}, std::pair{"2", true}, std::pair{"3", false}}) {
    ASSERT_TRUE(Load(level));
    const auto* effects = world_.Find("SystemObject").Get<OnSystemObject>();
    ASSERT_TRUE(effects);
    eng::GameObject end = effects->effect.at(OnSystemObject::kEndLevel);
    ASSERT_TRUE(end) << "level " << level;
    EXPECT_FALSE(end.FindChild("RateIt")) << "level " << level;
    eng::GameObject panel = world_.Find("RateIt");
    ASSERT_EQ(static_cast<bool>(panel), rating) << "level " << level;
    if (!panel) continue;
    EXPECT_EQ(panel.Parent(), world_.Find("GUI"));
    EXPECT_EQ(panel.LocalPosition(), eng::Vec3(0, 40, 0));
  }
}

TEST_F(LevelBuilderTest, RefusedFileKeepsTheCurrentScene) {
  ASSERT_TRUE(Load("1"));
  const eng::GameObject hero = world_.Find("Hero");
  // LoadScene is called directly, because Load would turn the expected error line into a test
  // failure.
  EXPECT_FALSE(world_.LoadScene("7"));  // tests/game/levels/7.txt has two heroes
  // The message gives the file, the line and the column, so a level's author can find the second
  // hero.
  EXPECT_TRUE(log_.Contains("levels/7.txt:4:5: a second hero"));
  EXPECT_EQ(world_.CurrentScene(), "1");
  // The same handle shows that the old scene was left standing, not torn down and built again.
  EXPECT_EQ(world_.Find("Hero"), hero);
}

TEST_F(LevelBuilderTest, ProviderAnswersLevelNumbersAndTheDoneScene) {
  // A level's number is accepted only in its plain form: 01 is not another name for 1.
  EXPECT_FALSE(world_.Scenes().Lookup("01"));
  EXPECT_FALSE(world_.Scenes().Lookup("9"));
  EXPECT_TRUE(world_.Scenes().Lookup("1"));
  EXPECT_TRUE(world_.Scenes().Lookup("121"));
  ASSERT_TRUE(Load("121"));
  EXPECT_EQ(Count("t_done"), 1);
  EXPECT_EQ(Count("b_select"), 1);
  EXPECT_EQ(Count("Hero"), 0);
  // A count of 1 keeps the manager out of the end sequence, which a scene with no pieces and a
  // count of 0 would enter in its first frame.
  EXPECT_EQ(world_.Find("GameManager").Get<GameManager>()->numEnemy, 1);
  EXPECT_EQ(log_.ErrorCount(), 0);
}

}  // namespace
}  // namespace game::levelfile
