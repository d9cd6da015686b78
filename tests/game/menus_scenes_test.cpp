// The menu scenes' behaviours in small worlds: the start-up scene, level
// select with its progress panel's rules, and skin select.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/level/GameManager.h"
#include "game/menus/MenuFade.h"
#include "game/menus/OnLevelPanel.h"
#include "game/menus/SelectLevel.h"
#include "game/menus/StartSettings.h"
#include "game/platform/ASSDK.h"
#include "menus_support.h"

namespace {

using menustest::kFrame;

// Base fixture for the start-up and level select tests. Each test gets its own world with the
// game's content, a bridge object that receives the chosen level, and a list of the scene names
// asked for, so a test can check which level was opened by name.
class MenusScene : public testing::Test {
 protected:
  void SetUp() override {
    w.SetContent(menustest::GameContent());
    menustest::RecordSceneLoads(w, loads);
    sdk = w.CreateObject("ASSDK").Add<game::ASSDK>();
  }
  eng::GameObject Sprite(const std::string& name) {
    eng::GameObject o = w.CreateObject(name);
    o.Raw().sprite = eng::SpriteRenderer{};
    return o;
  }
  eng::World w;
  // Points at a component that lives in w, so it is only valid as long as that object exists.
  game::ASSDK* sdk = nullptr;
  std::vector<std::string> loads;
};

// ---- start-up scene ----

class MenusStartSettings : public MenusScene {
 protected:
  // Order matters here. The tests read the label and the stored values right after this call, with
  // no frame stepped, so the label must exist and the preferences must be set before the component
  // is added. The background is assigned afterwards, in time for the first frame.
  game::StartSettings* MakeScene() {
    label = w.CreateObject("t_levelNum");
    label.Raw().text3d = eng::TextMesh{};
    bg = Sprite("whiteBg");
    auto* start = w.CreateObject("StartSettings").Add<game::StartSettings>();
    start->whiteBg = bg;
    return start;
  }
  eng::GameObject label, bg;
};

TEST_F(MenusStartSettings, FirstLaunchWritesTheFiveValuesAndOpensLevelOne) {
  MakeScene();
  const auto& values = w.Prefs().Values();
  EXPECT_EQ(values.size(), 5u);
  // The fallback of -1 tells a missing key from a stored 0, which "att" and "score" would
  // otherwise hide.
  for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{
           {"att", 0}, {"level", 1}, {"score", 0}, {"curSkin", 1}, {"firstStart", 1}}) {
    EXPECT_EQ(w.Prefs().GetInt(key, -1), value) << key;
  }
  EXPECT_EQ(label.Text3D().text, "1");
  menustest::StepFor(w, 2);
  EXPECT_EQ(loads, std::vector<std::string>{"1"});
  EXPECT_EQ(sdk->curLevel, 1);
}

TEST_F(MenusStartSettings, ALaterLaunchKeepsTheProgressAndOpensTheSavedLevel) {
  w.Prefs().SetInt("firstStart", 1);
  w.Prefs().SetInt("level", 37);
  w.Prefs().SetInt("score", 900);
  // A copy, not a reference, so that the comparison below catches a value changed or added by the
  // start-up, such as the "att" and "curSkin" left unset here.
  const auto before = w.Prefs().Values();
  MakeScene();
  EXPECT_EQ(w.Prefs().Values(), before);
  EXPECT_EQ(label.Text3D().text, "37");
  menustest::StepFor(w, 2);
  EXPECT_EQ(loads, std::vector<std::string>{"37"});
  EXPECT_EQ(sdk->curLevel, 37);
}

TEST_F(MenusStartSettings, TheLoadComesStrictlyAfterOneAndOneLongFrameIsEnough) {
  auto* start = MakeScene();
  w.Step(0.7f);  // timer 0: the background still transparent
  EXPECT_FLOAT_EQ(bg.Sprite().color.a, 0);
  EXPECT_EQ(bg.Sprite().color, game::FadeBlue(bg.Sprite().color.a));
  // Replaces whatever the first frame left in the timer. 0.5 and 1.0 are exact as floats, so the
  // sum lands on the limit itself and shows that reaching 1 is not enough.
  start->timer = 0.5f;
  w.Step(0.5f);  // exactly 1.0: not yet
  EXPECT_EQ(start->timer, 1.0f);
  EXPECT_TRUE(loads.empty());

  // A second world starts with an untouched timer and empty preferences, so a single step of 1.8 s
  // has to pass the limit and request level 1 by itself.
  eng::World other;
  other.SetContent(menustest::GameContent());
  std::vector<std::string> otherLoads;
  menustest::RecordSceneLoads(other, otherLoads);
  other.CreateObject("ASSDK").Add<game::ASSDK>();
  eng::GameObject otherBg = other.CreateObject("whiteBg");
  otherBg.Raw().sprite = eng::SpriteRenderer{};
  other.CreateObject("StartSettings").Add<game::StartSettings>()->whiteBg = otherBg;
  other.Step(1.8f);
  EXPECT_EQ(otherLoads, std::vector<std::string>{"1"});
}

TEST_F(MenusStartSettings, WithoutTheLevelLabelTheSceneStillFadesAndLoads) {
  auto* start = w.CreateObject("StartSettings").Add<game::StartSettings>();
  start->whiteBg = Sprite("whiteBg");
  menustest::StepFor(w, 2);
  EXPECT_EQ(loads, std::vector<std::string>{"1"});
}

// ---- level select ----

class MenusSelectLevel : public MenusScene {
 protected:
  // Builds the template and its scene, but no buttons yet: those appear in the first step, so set
  // the preferences before that step. The template's z of 7 and scale of 2 differ from the 0 and 1
  // expected of the copies, which proves that both are reset. "Image" starts hidden while "star"
  // and "optimal" do not, so the component has to switch each of them itself.
  game::SelectLevel* MakeScene() {
    cell = w.CreateTemplate("ButtonCell");
    cell.SetLocalPosition(eng::Vec3(3, 4, 7));
    cell.SetLocalScale(eng::Vec3(2));
    cell.Raw().button = eng::UIButton{};
    // Must stay the first child, since a test reads the button's number through Child(0).
    eng::GameObject number = w.CreateObject("Text", cell);
    number.Raw().uiText = eng::UIText{};
    w.CreateObject("Image", cell).SetActive(false);
    w.CreateObject("star", cell);
    w.CreateObject("optimal", cell);
    content = w.CreateObject("Content");
    loading = w.CreateObject("LoadingText");
    loading.SetActive(false);
    auto* select = w.CreateObject("SelectLevel").Add<game::SelectLevel>();
    select->ButtonCell = cell;
    select->Content = content;
    select->LoadingText = loading;
    // Set once the component exists, because the click needs its object's id, and before the first
    // step copies the template. The argument names the template's own text, yet pressing the
    // seventh button must load level 7, so each copy has to pass its own text instead.
    cell.Raw().button->onClick = {select->gameObject().Id(), "SelectLevel", "LoadLevel",
                                  number.Id()};
    return select;
  }
  // Levels count from 1 and children from 0, so this relies on the buttons being created in level
  // order.
  eng::GameObject Button(int number) const { return content.Child(number - 1); }
  bool Interactable(int number) const { return Button(number).Button().interactable; }
  bool Shows(int number, const std::string& child) const {
    return Button(number).FindChild(child).ActiveSelf();
  }
  eng::GameObject cell, content, loading;
};

TEST_F(MenusSelectLevel, FreshProgressUnlocksOnlyTheFirstButtonWithoutAStar) {
  eng::LogCapture log;
  MakeScene();
  w.Step(kFrame);
  ASSERT_EQ(content.ChildCount(), 120);
  EXPECT_TRUE(Interactable(1));
  EXPECT_TRUE(Shows(1, "Image"));
  EXPECT_FALSE(Shows(1, "star"));
  for (int i = 2; i <= 120; ++i) {
    EXPECT_FALSE(Interactable(i)) << i;
    EXPECT_FALSE(Shows(i, "star")) << i;
    EXPECT_FALSE(Shows(i, "Image")) << i;
  }
  EXPECT_EQ(Button(120).Child(0).UITextComponent().text, "120");
  EXPECT_EQ(Button(5).LocalPosition(), eng::Vec3(3, 4, 0));
  EXPECT_EQ(Button(5).LocalScale(), eng::Vec3(1));
  EXPECT_EQ(content.LocalPosition(), eng::Vec3(0));
  EXPECT_TRUE(log.Contains("0"));
  EXPECT_TRUE(log.Contains("(0, 0, 0)"));
}

TEST_F(MenusSelectLevel, LevelThirteenShowsStarsOnlyWhereTheLevelWasWon) {
  eng::LogCapture log;
  w.Prefs().SetInt("level", 13);
  // Level 12 is left without its key, so it is unlocked but shows no star, as does level 13, the
  // furthest one.
  for (int i = 1; i <= 11; ++i) w.Prefs().SetInt("isSkip" + std::to_string(i), 1);
  MakeScene();
  w.Step(kFrame);
  for (int i = 1; i <= 120; ++i) {
    EXPECT_EQ(Interactable(i), i <= 13) << i;
    EXPECT_EQ(Shows(i, "star"), i <= 11) << i;
  }
  EXPECT_NEAR(content.LocalPosition().y, 516, 1e-3);
  EXPECT_EQ(content.LocalPosition().x, 0);
  // Guards the index below: with fewer than two lines, size() - 2 would wrap around to a huge
  // unsigned number.
  ASSERT_GE(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[log.Lines().size() - 2].text, "12");
  // Only the first six characters are compared, so 516 and a rounded 515.9999 both match.
  EXPECT_EQ(log.Lines().back().text.substr(0, 6), "(0, 51");
}

TEST_F(MenusSelectLevel, MarksOnlyUnlockedLevelsWonInTheSolversFewestSwipes) {
  w.Prefs().SetInt("level", 13);
  // The only record that earns the mark: best equals optimum, and the two hints do not cost it.
  // Level 4 misses by one swipe, 6 against 5.
  w.Prefs().SetString("result3", "best=5 optimum=5 hints=2");
  w.Prefs().SetString("result4", "best=6 optimum=5 hints=0");
  w.Prefs().SetString("result5", "best=4 optimum=0 hints=0");   // no optimum known
  w.Prefs().SetString("result6", "best=? optimum=5");           // damaged
  w.Prefs().SetString("result20", "best=5 optimum=5 hints=0");  // beyond the furthest level
  eng::LogCapture log;
  MakeScene();
  w.Step(kFrame);
  for (int i = 1; i <= 120; ++i) EXPECT_EQ(Shows(i, "optimal"), i == 3) << i;
}

TEST_F(MenusSelectLevel, AllLevelsWonUnlocksEverythingWithTheContentAtZero) {
  // One past the last of the 120 levels, so no button stands for it and the list is expected to
  // stay at its start.
  w.Prefs().SetInt("level", 121);
  MakeScene();
  w.Step(kFrame);
  for (int i = 1; i <= 120; ++i) EXPECT_TRUE(Interactable(i)) << i;
  EXPECT_EQ(content.LocalPosition(), eng::Vec3(0));
}

// Clicks a button from inside a frame, as the engine's interface does, and
// notes what the scene looks like before the load at the end of that frame.
class Clicker : public eng::BehaviourOf<Clicker> {
 public:
  static constexpr const char* kTypeName = "Clicker";
  static void Describe(eng::TypeInfo<Clicker>&) {}
  void Update() override {
    if (!button) return;
    world().Invoke(button.Button().onClick);
    // Makes the click happen once; later frames return at the check above.
    button = {};
    loadingShown = Find("LoadingText").ActiveSelf();
    contentShown = static_cast<bool>(Find("Content"));
  }
  eng::GameObject button;
  bool loadingShown = false;
  // Starts as the opposite of what the test expects, as does loadingShown, so the test cannot pass
  // unless Update ran.
  bool contentShown = true;
};

TEST_F(MenusSelectLevel, PressingSevenShowsTheLoadingMessageAndLoadsLevelSeven) {
  // Level 7 is unlocked but is not the furthest, so loading "7" shows that the number came from
  // the button and not from the saved level.
  w.Prefs().SetInt("level", 9);
  MakeScene();
  w.Step(kFrame);
  auto* clicker = w.CreateObject("clicker").Add<Clicker>();
  clicker->button = Button(7);
  // The load at the end of the frame clears the scene, and the test still reads the clicker's
  // notes afterwards.
  w.MarkPersistent(clicker->gameObject());
  w.Step(kFrame);
  EXPECT_EQ(sdk->curLevel, 7);
  EXPECT_TRUE(clicker->loadingShown);
  EXPECT_FALSE(clicker->contentShown);  // inactive, so no longer found
  EXPECT_EQ(loads, std::vector<std::string>{"7"});
}

// ---- level progress panel ----

struct PanelCase {
  int level;
  int firstNumber;
  int passed;  // circles before the current one
  // Horizontal scale of the line, a quarter for each passed circle: level 13 has passed 11 and 12,
  // so 2 / 4 = 0.5, and the fifth of a group gives 1.
  float bar;
};

class MenusLevelPanel : public testing::TestWithParam<PanelCase> {};

TEST_P(MenusLevelPanel, ShowsTheGroupOfFiveThatHoldsTheLevel) {
  const PanelCase& c = GetParam();
  eng::World w;
  eng::LogCapture quiet;  // the manager's own start-up needs a whole level scene
  auto* manager = w.CreateObject("GameManager").Add<game::GameManager>();
  // The panel only needs the manager's level, which is set by hand before the first step.
  manager->enabled = false;
  manager->level = c.level;
  auto* panel = w.CreateObject("levelPanel").Add<game::OnLevelPanel>();
  for (int k = 0; k < 5; ++k) {
    eng::GameObject ring = w.CreateObject("circle" + std::to_string(k));
    ring.Raw().sprite = eng::SpriteRenderer{};
    // Each ring gets a place of its own, so the position check at the end can tell which one the
    // marker stands on.
    ring.SetPosition(eng::Vec3(3.0f * static_cast<float>(k), 1, 0));
    eng::GameObject number = w.CreateObject("text" + std::to_string(k));
    number.Raw().text3d = eng::TextMesh{};
    // Rings and numbers are paired by index, so both lists must be filled in the same order.
    panel->circle.push_back(ring);
    panel->circleText.push_back(number);
  }
  panel->line = w.CreateObject("line");
  panel->curLevel = w.CreateObject("curLevel");
  w.Step(kFrame);
  EXPECT_EQ(panel->level, c.level);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(panel->circleText[k].Text3D().text, std::to_string(c.firstNumber + k));
    const eng::Color expected = k < c.passed    ? game::OnLevelPanel::kPassed
                                : k == c.passed ? game::OnLevelPanel::kCurrent
                                                : game::OnLevelPanel::kGroup;
    EXPECT_EQ(panel->circle[k].Sprite().color, expected) << k;
  }
  EXPECT_EQ(panel->line.LocalScale(), eng::Vec3(c.bar, 1, 1));
  EXPECT_EQ(panel->curLevel.Position(), panel->circle[c.passed].Position());
}

// Covers both ends of the first group, the step from 5 to 6 where a new group begins, a middle
// level, and the last level, 120, in the group from 116.
INSTANTIATE_TEST_SUITE_P(Groups, MenusLevelPanel,
                         testing::Values(PanelCase{1, 1, 0, 0}, PanelCase{5, 1, 4, 1.0f},
                                         PanelCase{6, 6, 0, 0}, PanelCase{13, 11, 2, 0.5f},
                                         PanelCase{120, 116, 4, 1.0f}));

TEST(MenusLevelPanelGroup, DividesBy5001SoEveryReachableLevelFallsInItsGroup) {
  for (int level = 1; level <= 121; ++level) {
    // Integer division gives the number before the group's first: 5 gives 0, 6 gives 5, 120 gives
    // 115. Multiples of five are the delicate ones, as they must stay in the group they end. 121,
    // the value saved once all levels are won, gives 120.
    EXPECT_EQ(game::OnLevelPanel::Group(level), 5 * ((level - 1) / 5)) << level;
  }
}

}  // namespace
