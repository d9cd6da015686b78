// The in-level screen buttons, dispatched by name by the level manager, and
// the press guard that keeps button presses and board swipes apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/platform/Settings.h"

namespace {

using leveltest::Journal;
using leveltest::LevelLayout;
using leveltest::LevelWorld;

// Builds a button under `parent`, with `local` measured from that parent. The level manager goes
// by the object's name, so the name given here decides what a tap does.
eng::GameObject ScreenButton(eng::World& w, const std::string& name, eng::GameObject parent,
                             const eng::Vec3& local) {
  eng::GameObject o = w.CreateObject(name, parent);
  o.SetTag("Button");
  o.SetLocalPosition(local);
  o.Raw().sprite = eng::SpriteRenderer{};
  // Half grey, so that a star turned white by a tap can be told from an untouched one.
  o.Raw().sprite->color = {0.5f, 0.5f, 0.5f, 1};
  o.Colliders().push_back({{0, 0, 0}, {0.4f, 0.4f, 0.1f}, false, true});
  return o;
}

// A level in play on a walled floor, with the extra buttons of the table, the
// attention icon and the rating panel with its five stars.
LevelLayout WithButtons(int numEnemy = 1) {
  // The knight stands at column 2, row 2 of a walled room, with one free cell on each side of him.
  // No enemy is on the board: `numEnemy` alone keeps the level in play.
  LevelLayout layout;
  layout.board = {"# # # # #", "# . . . #", "# . H . #", "# . . . #", "# # # # #"};
  layout.numEnemy = numEnemy;
  // The buttons hang under "GUI", so this has to run once the level has created that object.
  layout.extra = [](eng::World& w) {
    eng::GameObject gui = w.Find("GUI");
    ScreenButton(w, "b_skin", gui, {-1.2f, 1.6f, 0});
    ScreenButton(w, "b_xy", gui, {-0.4f, 1.6f, 0});
    ScreenButton(w, "b_nothing", gui, {0.4f, 1.6f, 0});
    w.CreateObject("attention", gui).SetLocalPosition({-1.2f, 2.8f, 0});
    eng::GameObject rate = w.CreateObject("RateIt", gui);
    rate.SetLocalPosition({0, -1.8f, 0});
    // The stars stand half a unit apart around the panel's middle: star1 at -1.0, star3 at 0,
    // star5 at 1.0.
    for (int k = 1; k <= 5; ++k) {
      ScreenButton(w, "star" + std::to_string(k), rate, {-1.0f + 0.5f * (k - 1), 0, 0});
    }
  };
  return layout;
}

class LevelButtons : public testing::Test {
 protected:
  void SetUp() override {
    level.world.Prefs().SetInt("level", 7);
    level.Play(7, WithButtons());
    level.Frames(1);
  }
  // Opens a panel and lets it grow from nothing, so that its buttons can be hit.
  void OpenPanel(const std::string& button) {
    level.Tap(button);
    level.Seconds(0.5f);
  }
  bool White(const std::string& star) {
    return level.Object(star).Sprite().color == eng::Color(1, 1, 1, 1);
  }
  LevelWorld level;
};

TEST_F(LevelButtons, MenuOpensItsPanelAndExitClosesIt) {
  OpenPanel("b_menu");
  EXPECT_EQ(Journal::Count(level.journal.spawns, "menuPanel"), 1);
  // The panel is reached through its exit button. The handle is kept past the closing, and turns
  // false once the panel is destroyed.
  eng::GameObject panel = level.Object("b_exitMenu").Parent();
  EXPECT_EQ(panel.Parent(), level.Object("GUI"));
  EXPECT_EQ(panel.LocalPosition(), eng::Vec3(0));
  // Opening the menu moves the attention icon away from its place at (-1.2, 2.8, 0), and after the
  // closing it no longer exists.
  EXPECT_EQ(level.Object("attention").LocalPosition(), eng::Vec3(10, 3, 0));
  level.Tap("b_exitMenu");
  level.Frames(1);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(level.world.Find("attention"));
  EXPECT_TRUE(level.Hero().enabled);
}

TEST_F(LevelButtons, InfoSwitchesTheHeroOffUntilItsPanelCloses) {
  // Buttons are dispatched by name, so renaming the idle button is enough to make it the info
  // button.
  level.Object("b_nothing").SetName("b_info");
  OpenPanel("b_info");
  EXPECT_EQ(Journal::Count(level.journal.spawns, "infoPanel"), 1);
  EXPECT_FALSE(level.Hero().enabled);
  level.Tap("b_exitMenu");
  EXPECT_TRUE(level.Hero().enabled);
}

TEST_F(LevelButtons, SceneButtonsLoadTheirScenes) {
  for (const auto& [button, scene] :
       {std::pair{"b_select", "Level"}, std::pair{"b_skin", "skinSelect"}}) {
    // Each turn starts the level afresh, because the tap of the turn before has asked for another
    // scene.
    level.Play(7, WithButtons());
    level.Frames(1);
    level.Tap(button);
    EXPECT_EQ(level.journal.scenes.back(), scene);
  }
}

TEST_F(LevelButtons, LanguageAgreementAndUnknownNames) {
  OpenPanel("b_menu");
  level.Tap("b_language");
  EXPECT_EQ(level.Bridge().languageName, "ft");
  EXPECT_EQ(level.world.Prefs().GetString("languageName", ""), "ft");
  level.Tap("b_exitMenu");  // the panel covers the buttons below it
  // Calls made so far are dropped, so that the count below covers the agreement button alone.
  level.host.Clear();
  level.Tap("b_xy");
  ASSERT_EQ(level.host.Calls().size(), 1u);
  EXPECT_EQ(level.host.Calls()[0].method, "showAgreement");
  // A name the manager does not know changes nothing: no further host call, and the level still in
  // play.
  level.Tap("b_nothing");
  EXPECT_EQ(level.host.Calls().size(), 1u);
  EXPECT_EQ(level.Manager().numEnemy, 1);
}

TEST_F(LevelButtons, RestartRunsTheSequenceAndReloadsTheLevel) {
  level.Tap("b_restart");
  game::GameManager& gm = level.Manager();
  EXPECT_TRUE(gm.clickReset);
  EXPECT_TRUE(level.Bridge().IsReset);
  // `numEnemy` is also the level's state: it counts enemies during play and then holds the steps
  // of the end sequence.
  EXPECT_EQ(gm.numEnemy, game::GameManager::kEndSequence);
  EXPECT_TRUE(level.world.Find("b_menu")) << "the buttons stay after a restart";
  // The number of loads is taken before the wait, since the journal already holds earlier ones.
  // The loop runs frames until one more is recorded.
  const size_t loads = level.journal.scenes.size();
  while (level.journal.scenes.size() == loads) level.Frames(1);
  EXPECT_EQ(level.journal.scenes.back(), "7");
  // A restart shares the end sequence with a win but must not count as one: no victory sound, no
  // skip mark stored for level 7, and the reset flag cleared again by the time the level loads.
  EXPECT_EQ(Journal::Count(level.journal.sounds, "s_victory"), 0);
  EXPECT_FALSE(level.Bridge().IsReset);
  EXPECT_FALSE(level.world.Prefs().Has("isSkip7"));
}

// Stars act only at the end of a won level; while it is played they are ignored.
TEST_F(LevelButtons, StarsOnlyActOnceTheLevelIsWon) {
  level.Tap("star2");
  EXPECT_EQ(level.Manager().numEnemy, 1);
  EXPECT_FALSE(White("star1"));
  // Setting the count to zero wins the level without a fight, and the next frame lets the manager
  // act on it.
  level.Manager().numEnemy = 0;
  level.Frames(1);
  level.Tap("star2");
  // A tap whitens the tapped star and those before it: star2 gives two white stars and leaves
  // star3 grey.
  EXPECT_TRUE(White("star1"));
  EXPECT_TRUE(White("star2"));
  EXPECT_FALSE(White("star3"));
  EXPECT_TRUE(level.world.GetPlatform().OpenedUrls().empty());
  EXPECT_EQ(level.Manager().numEnemy, game::GameManager::kTextFadeIn);
  // Below three stars the panel goes soon after the tap: still there at 0.15 seconds, gone at
  // 0.25. With three stars it stays longer, as the store page test checks.
  level.Seconds(0.15f);
  EXPECT_TRUE(level.world.Find("RateIt"));
  level.Seconds(0.1f);
  EXPECT_FALSE(level.world.Find("RateIt"));
}

// Until the game has a store page (the setting is empty) nothing opens.
TEST_F(LevelButtons, ThreeStarsOrMoreOpenTheStorePageWhenThereIsOne) {
  level.Manager().numEnemy = 0;
  level.Frames(1);
  level.Tap("star4");
  EXPECT_TRUE(level.world.GetPlatform().OpenedUrls().empty());
}

TEST_F(LevelButtons, ThreeStarsOrMoreOpenTheStorePage) {
  // The address is set after the fixture has started the level, so the test relies on the setting
  // being read later than that.
  setenv("ROOKERY_STORE_URL", "https://example.org/rookery", 1);
  level.Manager().numEnemy = 0;
  level.Frames(1);
  level.Tap("star3");
  // The environment belongs to the whole process, so the address is removed right after the tap,
  // before it can reach other tests.
  unsetenv("ROOKERY_STORE_URL");
  EXPECT_EQ(level.world.GetPlatform().OpenedUrls(),
            std::vector<std::string>{"https://example.org/rookery"});
  for (const char* s : {"star1", "star2", "star3"}) EXPECT_TRUE(White(s)) << s;
  EXPECT_FALSE(White("star4"));
  // The later removal with three stars: the panel is still there at 0.3 seconds and gone at 0.45.
  level.Seconds(0.3f);
  EXPECT_TRUE(level.world.Find("RateIt"));
  level.Seconds(0.15f);
  EXPECT_FALSE(level.world.Find("RateIt"));
}

// ---- the press guard ----

TEST_F(LevelButtons, PressOnAButtonNeverSteersButTheNextSwipeDoes) {
  const eng::Vec3 start = level.Object("Hero").Position();
  level.PointAt(level.Object("b_nothing"));
  level.Press();
  // The stick moves while the press that began on a button is still held, so it must raise no aim.
  level.Stick(1, 0);
  level.Frames(3);
  EXPECT_FALSE(level.Hero().doArrow2);
  level.Stick(0, 0);
  level.Release();
  level.Seconds(0.3f);
  EXPECT_EQ(level.Object("Hero").Position(), start);
  EXPECT_FALSE(level.Hero().DonntHit) << "the button press's release gives the steering back";
  // The same movement begun off the buttons slides him from column 2 to column 3, where the wall
  // at column 4 stops him.
  level.Swipe(1, 0);
  level.Seconds(0.3f);
  EXPECT_TRUE(leveltest::Near(level.Object("Hero").Position(), level.Cell(3, 2)));
}

TEST_F(LevelButtons, SwipeFromTheBoardEndingOnAButtonPressesNothing) {
  level.PointAt(level.Object("Hero"));
  level.Press();
  // A press that begins on the board blocks the buttons until its release, wherever the pointer
  // goes meanwhile.
  EXPECT_TRUE(level.Manager().DonntHit);
  level.PointAt(level.Object("b_restart"));
  level.Frames(1);
  level.Release();
  game::GameManager& gm = level.Manager();
  EXPECT_EQ(gm.numEnemy, 1) << "restart was not pressed";
  EXPECT_FALSE(gm.DonntHit);
  EXPECT_FALSE(level.Hero().DonntHit);
  // The guard lasts for one press only, so a fresh tap on the same button does restart.
  level.Tap("b_restart");
  EXPECT_EQ(gm.numEnemy, game::GameManager::kEndSequence) << "the next press is a button press";
}

}  // namespace
