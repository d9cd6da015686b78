// The menu scenes and panels as content files: they load, hold the objects the
// game finds by name, label only with the table's keys, and play through with
// real pointer input.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/FolderContent.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "game/localisation/languages.h"
#include "game/menus/LockedShake.h"
#include "game/menus/OnLevelPanel.h"
#include "game/platform/ASSDK.h"
#include "menus_support.h"

namespace {

using menustest::kFrame;

const std::string kContent = std::string(ROOKERY_SOURCE_DIR) + "/content";
const std::vector<std::string> kFiles = {"scenes/Start.json", "scenes/Level.json",
                                         "scenes/skinSelect.json", "templates/panels.json"};

// Calls fn on every behaviour entry of every object and template in the document.
void ForEachBehaviour(const nlohmann::json& j,
                      const std::function<void(const nlohmann::json&)>& fn) {
  // A depth-first walk through objects and arrays; plain values end it. The document is const, so
  // the list is read only after contains() has confirmed it.
  if (j.is_object()) {
    if (j.contains("behaviours")) {
      for (const auto& b : j["behaviours"]) fn(b);
    }
    // Goes on into every member, so nested children and templates are reached at whatever depth
    // they lie.
    for (const auto& [key, value] : j.items()) ForEachBehaviour(value, fn);
  } else if (j.is_array()) {
    for (const auto& v : j) ForEachBehaviour(v, fn);
  }
}

TEST(MenusContent, EveryLabelKeyIsOneOfTheTablesKeys) {
  const std::set<std::string> keys = game::languages::Keys(eng::FolderContent(kContent));
  int labels = 0;
  for (const std::string& file : kFiles) {
    const auto doc = eng::ParseJsonText(eng::ReadTextFile(kContent + "/" + file), file);
    ForEachBehaviour(doc, [&](const nlohmann::json& b) {
      // value() gives "" for an entry without a type, so such an entry is passed over and does not
      // throw.
      if (b.value("type", "") != "languageKey") return;
      ++labels;
      // A label without a key is looked up as the empty key, which the tables hold, so it is not
      // reported here.
      EXPECT_EQ(keys.count(b.value("key", "")), 1u) << file << ": key " << b.value("key", "");
    });
  }
  // Guards against a walk that finds nothing: without labels the loop above would pass unchecked.
  EXPECT_GT(labels, 20);
}

class MenusSceneContent : public testing::Test {
 protected:
  void SetUp() override {
    w.SetNotifications(&notes);
    w.SetContent(eng::FolderContent::Open(kContent));
    for (const char* scene : {"Start", "Level", "skinSelect"}) {
      w.Scenes().Add(scene, eng::SceneFileBuilder(std::string("scenes/") + scene + ".json"));
    }
    // Names other than the three added above get a builder that only notes the name. It runs later
    // than this call, so it captures the name by value.
    w.Scenes().AddProvider([this](const std::string& name) {
      return std::optional<eng::SceneRegistry::Builder>(
          [this, name](eng::World&) { loads.push_back(name); });
    });
  }
  // Detaches the fixture's own notification object from the world before either is destroyed.
  void TearDown() override { w.SetNotifications(nullptr); }
  void Load(const std::string& scene) {
    ASSERT_TRUE(w.LoadScene(scene));
    // One frame lets the scene's behaviours start, so callers find the texts and objects these set
    // up.
    w.Step(kFrame);
    EXPECT_EQ(log.ErrorCount(), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
  }
  // A tap (press, then release a frame later) on an object's position.
  void Tap(eng::GameObject target) {
    const auto screen = w.WorldToScreen(target.Position());
    ASSERT_TRUE(screen.has_value()) << target.Path();
    auto& input = w.GetInput();
    // The pointer keeps this position through the release, so the two frames read as a click and
    // not as a drag.
    input.pointer = *screen;
    input.pointerDown = input.pointerHeld = true;
    w.Step(kFrame);
    input.pointerHeld = false;
    input.pointerUp = true;
    w.Step(kFrame);
  }
  eng::GameObject Require(const std::string& name) {
    eng::GameObject o = w.Find(name);
    // A missing object is recorded as a failure, but the test goes on with an empty handle.
    EXPECT_TRUE(o) << name;
    return o;
  }

  // Members are destroyed in reverse order, so the log and the notifications, declared before the
  // world, outlive it.
  eng::LogCapture log;
  eng::Notifications::Headless notes;
  eng::World w;
  std::vector<std::string> loads;
};

// The first frame fills the labels, marks the first start and leaves two reminders pending. After
// two more seconds the furthest level, 1 for a new player, opens.
TEST_F(MenusSceneContent, TheStartUpSceneInitialisesRemindsAndOpensTheFurthestLevel) {
  Load("Start");
  EXPECT_EQ(w.Prefs().GetInt("firstStart"), 1);
  EXPECT_EQ(Require("t_levelNum").Text3D().text, "1");
  EXPECT_EQ(Require("t_levelText").Text3D().text, "关卡");
  EXPECT_EQ(notes.Pending().size(), 2u);
  menustest::StepFor(w, 2);
  EXPECT_EQ(loads, std::vector<std::string>{"1"});
  ASSERT_NE(game::ASSDK::Instance(w), nullptr);
  EXPECT_EQ(game::ASSDK::Instance(w)->curLevel, 1);
}

TEST_F(MenusSceneContent, LevelSelectBuildsTheGridAndATapOpensALevel) {
  w.Prefs().SetInt("level", 13);
  for (int i = 1; i <= 11; ++i) w.Prefs().SetInt("isSkip" + std::to_string(i), 1);
  Load("Level");
  w.Step(kFrame);
  eng::GameObject content = Require("Content");
  ASSERT_EQ(content.ChildCount(), 120);
  EXPECT_NEAR(content.LocalPosition().y, 516, 1e-3);
  // Positions are cut to whole units, and a set drops duplicates, so 120 entries prove 120
  // different spots.
  std::set<std::pair<int, int>> cells;
  for (int k = 0; k < 120; ++k) {
    const eng::Vec3 p = content.Child(k).LocalPosition();
    cells.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
  }
  EXPECT_EQ(cells.size(), 120u);  // laid out in a grid, no two on one spot
  EXPECT_EQ(Require("t_select").UITextComponent().text, "选择关卡");

  // Children count from 0 and levels from 1, so child 6 is level 7.
  Tap(content.Child(6));  // the button numbered 7
  EXPECT_EQ(loads, std::vector<std::string>{"7"});
  EXPECT_EQ(game::ASSDK::Instance(w)->curLevel, 7);
}

TEST_F(MenusSceneContent, LevelSelectLockedButtonsDoNotOpenAndTheGridScrolls) {
  w.Prefs().SetInt("level", 1);
  Load("Level");
  w.Step(kFrame);
  eng::GameObject content = Require("Content");
  eng::GameObject locked = content.Child(1);  // level 2
  EXPECT_TRUE(locked.FindChild("lock").ActiveSelf());
  EXPECT_FALSE(content.Child(0).FindChild("lock").ActiveSelf());
  // Noted before the tap, because the shake moves the button and must bring it back to this x.
  const float restingX = locked.LocalPosition().x;
  Tap(locked);
  EXPECT_TRUE(loads.empty());
  // The tap is answered: the button shakes, the lock's sound plays, and the
  // button comes to rest where it stood.
  EXPECT_TRUE(locked.Get<game::LockedShake>());
  EXPECT_EQ(Require("s_locked").Audio().playCount, 1);
  // Half a second is enough for the shake to finish and remove itself.
  menustest::StepFor(w, 0.5f);
  EXPECT_FALSE(locked.Get<game::LockedShake>());
  EXPECT_FLOAT_EQ(locked.LocalPosition().x, restingX);

  auto& input = w.GetInput();
  const auto start = w.WorldToScreen(content.Child(4).Position());
  ASSERT_TRUE(start.has_value());
  input.pointer = *start;
  input.pointerDown = input.pointerHeld = true;
  w.Step(kFrame);
  for (int i = 1; i <= 10; ++i) {
    // Ten frames of 30 pixels drag the pointer 300 up in total, and the grid is expected to end at
    // y = 300.
    input.pointer = *start - eng::Vec2(0, 30.0f * static_cast<float>(i));  // finger moves up
    w.Step(kFrame);
  }
  input.pointerHeld = false;
  input.pointerUp = true;
  w.Step(kFrame);
  EXPECT_NEAR(content.LocalPosition().y, 300, 1);  // canvas units are screen pixels
  EXPECT_TRUE(loads.empty());                      // a drag is no click
  EXPECT_FALSE(content.Child(4).Get<game::LockedShake>()) << "nor a refused one";
  // The count stays at 1 from the earlier tap: letting go after a drag plays no lock sound, though
  // it began on a locked button.
  EXPECT_EQ(Require("s_locked").Audio().playCount, 1);
}

TEST_F(MenusSceneContent, LevelSelectBackReturnsToWhereThePlayerCameFrom) {
  struct Case {
    int cameFrom;  // the bridge's curLevel when the screen opened
    const char* scene;
  };
  for (const Case c : {Case{12, "12"}, Case{0, "Start"}}) {
    // Both rounds share one fixture, so the names recorded by the first must be cleared.
    loads.clear();
    w.Prefs().SetInt("level", 20);
    Load("Level");
    // Set after loading, since the bridge is then in the world and still holds the value when the
    // tap is handled.
    game::ASSDK::Instance(w)->curLevel = c.cameFrom;
    Tap(Require("back"));
    w.Step(kFrame);
    // Start is one of the real scenes and leaves no record in loads, so it is recognised as the
    // current scene. Level 12 goes through the recording provider instead.
    if (loads.empty()) {
      EXPECT_EQ(w.CurrentScene(), c.scene);
    } else {
      EXPECT_EQ(loads, std::vector<std::string>{c.scene});
    }
    EXPECT_EQ(game::ASSDK::Instance(w)->curLevel, c.cameFrom);
  }
}

TEST_F(MenusSceneContent, SkinSelectShowsTheTilesAndBackReturnsToTheFurthestLevel) {
  w.Prefs().SetInt("level", 9);
  w.Prefs().SetInt("curSkin", 1);
  w.Prefs().SetInt("score", 13000);
  Load("skinSelect");
  // One collider a tile is what lets a pointer hit it.
  for (int n = 1; n <= 8; ++n) EXPECT_TRUE(Require(std::to_string(n)).Colliders().size() == 1);
  EXPECT_EQ(Require("5").Tag(), "Button");
  EXPECT_TRUE(Require("5").FindChild("Video").ActiveSelf());
  EXPECT_NE(Require("6").Tag(), "Button");
  Tap(Require("back"));
  // The scene change comes some time after the tap, so the test waits 1.1 s before looking.
  menustest::StepFor(w, 1.1f);
  EXPECT_EQ(loads, std::vector<std::string>{"9"});
  // Going back leaves the chosen skin as it was.
  EXPECT_EQ(w.Prefs().GetInt("curSkin"), 1);
}

TEST_F(MenusSceneContent, PanelTemplatesHoldTheirButtons) {
  eng::SceneLoader loader(w);
  loader.LoadFile("templates/panels.json");
  // A button works only with the tag and a collider, and must be a direct child of its panel. The
  // assert leaves just this lambda, so the remaining buttons are still checked.
  auto button = [&](const std::string& templ, const std::string& path) {
    eng::GameObject o = loader.ByPath(templ + "/" + path);
    ASSERT_TRUE(o) << templ << "/" << path;
    EXPECT_EQ(o.Tag(), "Button") << path;
    EXPECT_FALSE(o.Colliders().empty()) << path;
    EXPECT_EQ(o.Parent(), loader.ByPath(templ)) << path << " must sit on the panel itself";
  };
  for (const char* b : {"b_exitMenu", "b_language", "b_skin", "b_select", "b_info"}) {
    button("menuPanel", b);
  }
  button("infoPanel", "b_exitMenu");
  button("infoPanel", "b_xy");
  button("tutor_axies", "b_tutorAxies");
  button("tutor_sword", "b_tutorSword");
  for (int k = 1; k <= 5; ++k) button("RateIt", "star" + std::to_string(k));
  button("RateIt", "b_rateLater");
  EXPECT_EQ(loader.Template("Tips").Tag(), "Button");
  EXPECT_FALSE(loader.Template("Tips").Colliders().empty());
  EXPECT_TRUE(loader.ByPath("tutor_axies/b_tutorAxies/tl23 (3)"));
  EXPECT_TRUE(loader.ByPath("infoPanel/t_company"));
  EXPECT_TRUE(loader.ByPath("infoPanel/t_email"));
  // Asking for the base class accepts whichever behaviour the template carries.
  EXPECT_NE(loader.Template("attention").Get<eng::Behaviour>(), nullptr);
  const auto* panel = loader.Template("levelPanel").Get<game::OnLevelPanel>();
  ASSERT_NE(panel, nullptr);
  // circle and circleText are expected to have five entries each, one text for one circle.
  EXPECT_EQ(panel->circle.size(), 5u);
  EXPECT_EQ(panel->circleText.size(), 5u);
  // These references are set in the content file, so this checks that they resolved to real
  // objects on loading.
  EXPECT_TRUE(panel->line && panel->curLevel);
}

}  // namespace
