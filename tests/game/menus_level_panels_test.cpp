// The panels in a real level scene: the menu and info panels open from their
// buttons, the language button relabels them, "b_exitMenu" closes them, and
// the progress panel and the attention icon hang on the interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/Game.h"
#include "game/level/GameManager.h"
#include "game/platform/ASSDK.h"
#include "menus_support.h"

namespace {

using menustest::kFrame;

class MenusLevelPanels : public testing::Test {
 protected:
  void SetUp() override {
    game::SetUpWorld(w, std::string(ROOKERY_SOURCE_DIR) + "/content");
    Open(1);
  }
  // Opens a level scene as the game does: the bridge (which outlives the
  // scene) names the level first.
  void Open(int level) {
    game::ASSDK::Required(w).curLevel = level;
    w.Prefs().SetInt("level", level);
    w.Prefs().SetInt("curSkin", 1);
    w.Prefs().SetInt("score", 3000);
    ASSERT_TRUE(w.LoadScene(std::to_string(level)));
    menustest::StepFor(w, 0.6f);  // past the opening fade
  }
  // A press and a release on the object, through the main camera.
  void Tap(eng::GameObject target, float settle = 0.4f) {
    ASSERT_TRUE(target);
    const auto screen = w.WorldToScreen(target.Position());
    ASSERT_TRUE(screen.has_value()) << target.Path();
    auto& input = w.GetInput();
    input.pointer = *screen;
    input.pointerDown = input.pointerHeld = true;
    w.Step(kFrame);
    input.pointerHeld = false;
    input.pointerUp = true;
    w.Step(kFrame);
    menustest::StepFor(w, settle);  // a panel's pop-in
  }
  std::string Label(eng::GameObject panel, const std::string& button) {
    return panel.FindChild(button).FindChild("TXT").Text3D().text;
  }

  eng::LogCapture log;
  eng::World w;
};

TEST_F(MenusLevelPanels, MenuAndInfoPanelsOpenRelabelAndClose) {
  ASSERT_EQ(log.ErrorCount(), 0) << log.Lines().front().text;
  Tap(w.Find("b_menu"));
  eng::GameObject menu = w.Find("menuPanel");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu.Parent(), w.Find("GUI"));
  EXPECT_EQ(Label(menu, "b_select"), "选择关卡");
  EXPECT_EQ(Label(menu, "b_language"), "简");

  Tap(menu.FindChild("b_language"));
  EXPECT_EQ(w.Prefs().GetString("languageName", ""), "ft");
  EXPECT_EQ(Label(menu, "b_select"), "選擇關卡");
  EXPECT_EQ(Label(menu, "b_language"), "繁");

  Tap(menu.FindChild("b_info"));
  eng::GameObject info = w.Find("infoPanel");
  ASSERT_TRUE(info);
  EXPECT_EQ(info.FindChild("t_company").Text3D().text, "游戲開發");
  Tap(info.FindChild("b_exitMenu"));  // the info panel's own, in front
  EXPECT_FALSE(info);
  EXPECT_TRUE(menu);
  Tap(menu.FindChild("b_exitMenu"));
  EXPECT_FALSE(menu);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MenusLevelPanels, TheMenuPanelOpensLevelSelectAndSkinSelect) {
  for (const std::string scene : {"skinSelect", "Level"}) {
    if (scene == "Level") Open(1);
    Tap(w.Find("b_menu"));
    Tap(w.Find("menuPanel").FindChild(scene == "Level" ? "b_select" : "b_skin"));
    EXPECT_EQ(w.CurrentScene(), scene);
  }
  EXPECT_TRUE(w.Find("Content"));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MenusLevelPanels, ProgressPanelAndAttentionIconHangOnTheInterface) {
  eng::GameObject panel = w.Find("levelPanel");
  ASSERT_TRUE(panel);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(panel.FindChild("n" + std::to_string(k)).Text3D().text, std::to_string(k));
  }
  EXPECT_EQ(panel.FindChild("line").LocalScale().x, 0);
  eng::GameObject icon = w.Find("attention");
  ASSERT_TRUE(icon);  // a score of 3000 passes the first threshold
  EXPECT_EQ(icon.Parent(), w.Find("b_menu"));
  EXPECT_EQ(w.Prefs().GetInt("att"), 1);
  // Both stand in the view.
  for (eng::GameObject o : {panel, icon}) {
    const auto screen = w.WorldToScreen(o.Position());
    ASSERT_TRUE(screen.has_value());
    EXPECT_GT(screen->x, 0);
    EXPECT_LT(screen->x, 1080);
    EXPECT_GT(screen->y, 0);
    EXPECT_LT(screen->y, 1920);
  }
}

// The in-level menu moves the attention icon aside: on every screen shape it
// shows touching the menu button, and once the menu opens no part of it is in
// the view (it would stand on another button).
TEST_F(MenusLevelPanels, TheAttentionIconLeavesTheViewWhenTheMenuOpens) {
  for (const eng::Vec2 shape :
       {eng::Vec2(780, 1688), eng::Vec2(1080, 1920), eng::Vec2(810, 1080)}) {
    SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
    w.Prefs().SetInt("att", 0);
    w.GetInput().screenSize = shape;
    Open(1);
    eng::GameObject icon = w.Find("attention");
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon.ActiveSelf());
    // The icon's corners, and whether any of them is in the view.
    auto seen = [&] {
      bool any = false;
      for (const float x : {-0.2f, 0.2f})
        for (const float y : {-0.2f, 0.2f}) {
          const auto at = w.WorldToScreen(icon.Position() + icon.Right() * x + icon.Up() * y);
          any |= at && at->x > 0 && at->x < shape.x && at->y > 0 && at->y < shape.y;
        }
      return any;
    };
    EXPECT_TRUE(seen());
    EXPECT_LT(glm::distance(icon.Position(), w.Find("b_menu").Position()), 0.75f);
    Tap(w.Find("b_menu"));
    ASSERT_TRUE(icon);
    EXPECT_FALSE(seen()) << "at " << icon.Position().x << ", " << icon.Position().y;
  }
}

TEST_F(MenusLevelPanels, TheTutorialWaitsOutOfViewWithItsContinueLabel) {
  eng::GameObject panel = w.Find("tutor_axies");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel.LocalPosition(), eng::Vec3(0, 40, 0));
  eng::GameObject label = w.Find("tl23 (3)");
  ASSERT_TRUE(label);
  EXPECT_EQ(label.Text3D().text, "点击继续");
  const auto screen = w.WorldToScreen(panel.FindChild("b_tutorAxies").Position());
  EXPECT_TRUE(!screen || screen->y < 0 || screen->y > 1920);  // no press can reach it
}

// The rating panel waits out of view in the levels ending in 2. After a won
// level it comes down once per installation, to a player who has played a
// while, and holds the level until a star or "later" answers it.
class MenusRatingPanel : public MenusLevelPanels {
 protected:
  void SetUp() override { game::SetUpWorld(w, std::string(ROOKERY_SOURCE_DIR) + "/content"); }
  game::GameManager& Manager() { return *w.Find("GameManager").Get<game::GameManager>(); }
  // Plays level `level` to its end (a win, or a restart) and waits well past
  // the fade; the panel when it came down, else null.
  eng::GameObject End(int level, bool restart = false) {
    Open(level);
    eng::GameObject panel = w.Find("RateIt");
    if (panel) {
      const auto screen = w.WorldToScreen(panel.FindChild("star3").Position());
      EXPECT_TRUE(!screen || screen->y < 0 || screen->y > 1920) << "out of reach while played";
    }
    if (restart) {
      Tap(w.Find("b_restart"), 0);
    } else {
      Manager().numEnemy = 0;  // the last enemy falls
    }
    menustest::StepFor(w, 6);
    return panel && panel.LocalPosition() == eng::Vec3(0) ? panel : eng::GameObject{};
  }
};

TEST_F(MenusRatingPanel, ComesOnceAfterAWinAndHoldsTheLevelUntilAStar) {
  w.Prefs().SetInt("numLvlPlayer", 30);
  eng::GameObject rate = End(12);
  ASSERT_TRUE(rate);
  EXPECT_EQ(w.CurrentScene(), "12") << "the level waits for an answer";
  EXPECT_EQ(w.Prefs().GetInt("rateItShown"), 1);
  EXPECT_EQ(rate.FindChild("t_rate").Text3D().text, "喜欢 Rookery 吗？");
  EXPECT_TRUE(rate.FindChild("t_noStore").ActiveSelf()) << "it says there is no store page";
  Tap(rate.FindChild("star3"), 0);
  EXPECT_TRUE(w.GetPlatform().OpenedUrls().empty()) << "no store page to open";
  for (int k = 1; k <= 5; ++k) {
    const eng::Color c = rate.FindChild("star" + std::to_string(k)).Sprite().color;
    EXPECT_EQ(c == eng::Color(1), k <= 3) << k;
  }
  EXPECT_EQ(Manager().numEnemy, 7777);
  menustest::StepFor(w, 0.5f);
  EXPECT_FALSE(rate);  // removed after 0.4 s
  menustest::StepFor(w, 2);
  EXPECT_EQ(w.CurrentScene(), "13");

  // Once per installation: the next level ending in 2 goes straight on.
  EXPECT_FALSE(End(22));
  EXPECT_EQ(w.CurrentScene(), "23");
}

TEST_F(MenusRatingPanel, LaterAnswersWithoutStarsAsAStarWould) {
  w.Prefs().SetInt("numLvlPlayer", 30);
  eng::GameObject rate = End(32);
  ASSERT_TRUE(rate);
  Tap(rate.FindChild("b_rateLater"), 0);
  EXPECT_EQ(Manager().numEnemy, 7777);
  for (int k = 1; k <= 5; ++k)
    EXPECT_NE(rate.FindChild("star" + std::to_string(k)).Sprite().color, eng::Color(1));
  menustest::StepFor(w, 2.5f);
  EXPECT_EQ(w.CurrentScene(), "33");
}

TEST_F(MenusRatingPanel, StaysUpWhenItIsNotItsTime) {
  struct Case {
    const char* what;
    int levelsStarted;  // the saved "numLvlPlayer"
    bool restart;
    const char* next;  // the scene the level went on to
  };
  for (const Case& c : {Case{"a restart", 30, true, "12"}, Case{"a new player", 5, false, "13"}}) {
    w.Prefs().SetInt("numLvlPlayer", c.levelsStarted);
    EXPECT_FALSE(End(12, c.restart)) << c.what;
    EXPECT_EQ(w.Prefs().GetInt("rateItShown"), 0) << c.what;
    EXPECT_EQ(w.CurrentScene(), c.next) << c.what;
    EXPECT_LT(Manager().numEnemy, game::GameManager::kTextFadeIn) << c.what << ": a level anew";
  }
}

TEST_F(MenusRatingPanel, WithAStorePageThreeStarsOpenIt) {
  setenv("ROOKERY_STORE_URL", "https://example.org/rookery", 1);
  w.Prefs().SetInt("numLvlPlayer", 30);
  eng::GameObject rate = End(12);
  ASSERT_TRUE(rate);
  EXPECT_FALSE(rate.FindChild("t_noStore").ActiveSelf());
  Tap(rate.FindChild("star4"), 0);
  EXPECT_EQ(w.GetPlatform().OpenedUrls(), std::vector<std::string>{"https://example.org/rookery"});
  unsetenv("ROOKERY_STORE_URL");
}

}  // namespace
