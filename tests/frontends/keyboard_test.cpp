// Keyboard play through the session, as the desktop and web shells drive it:
// from the first launch to level 3 with the arrows, Enter and Escape alone,
// through the in-level menu and level select, Escape out of level select
// and skin select, the hint by H, every control of the settings panel, and a
// key of the player's own bound in the keys panel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/FolderContent.h"
#include "frontends/common/GameSession.h"
#include "frontends/render/offscreen/OffscreenContext.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace {

using rookery::frontend::GameSession;
using rookery::render::OffscreenContext;

constexpr int kWidth = 270, kHeight = 480;  // small: the picture only has to be drawn

const glm::vec2 kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      context_ = std::make_unique<OffscreenContext>(kWidth, kHeight);
    } catch (const std::exception& error) {
      GTEST_SKIP() << "no offscreen GL ES 3: " << error.what();
    }
    rookery::frontend::SessionOptions options;
    options.content = eng::FolderContent::Open(ROOKERY_SOURCE_DIR "/content");
    session_ = std::make_unique<GameSession>(std::move(options));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session_->Frame(1.0f / 60.0f, {kWidth, kHeight});
  }
  bool UntilScene(const std::string& name, int frames = 900) {
    for (int i = 0; i < frames && World().CurrentScene() != name; ++i) Frames(1);
    return World().CurrentScene() == name;
  }
  // An arrow key held for a few frames and let go.
  void Arrow(glm::vec2 push, int settle = 60) {
    session_->Push(push);
    Frames(6);
    session_->Push(glm::vec2(0.0f));
    Frames(settle);
  }
  // Arrows until the chosen button has the name (or, in level select, the number).
  // Escape opens the in-level menu; the arrows then reach `button` and Enter presses it.
  bool PressInMenu(const std::string& button) {
    session_->Back();
    Frames(30);
    if (!Choose(button, kDown)) return false;
    session_->Confirm();
    return true;
  }
  bool Choose(const std::string& name, glm::vec2 towards) {
    for (int i = 0; i < 40; ++i) {
      if (Label(session_->Keys().ChosenButton()) == name) return true;
      Arrow(i % 8 < 4 ? towards : -towards, 2);
    }
    return false;
  }
  static std::string Label(eng::GameObject button) {
    if (!button) return "";
    eng::GameObject number = button.Child(0);
    return number && number.HasUIText() ? number.UITextComponent().text : button.Name();
  }
  eng::World& World() { return session_->World(); }

  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<GameSession> session_;
};

TEST_F(Keyboard, FromTheFirstLaunchToLevelThreeByKeysAlone) {
  ASSERT_TRUE(UntilScene("1"));
  Frames(40);  // past the opening fade
  for (glm::vec2 push : {kUp, kRight, kDown, kLeft}) Arrow(push);
  // The won level waits on its tutorial panel: Enter dismisses it.
  Frames(240);
  ASSERT_TRUE(World().Find(game::names::kTutorAxies));
  session_->Confirm();
  ASSERT_TRUE(UntilScene("2"));
  Frames(40);

  // Escape opens the menu and closes it again.
  session_->Back();
  Frames(30);
  ASSERT_TRUE(World().Find("menuPanel"));
  session_->Back();
  Frames(30);
  EXPECT_FALSE(World().Find("menuPanel"));

  // Through the menu to level select, and back into level 2.
  ASSERT_TRUE(PressInMenu(game::names::kSelectButton));
  ASSERT_TRUE(UntilScene(game::scenes::kLevelSelect));
  Frames(10);
  ASSERT_TRUE(Choose("2", kLeft));
  session_->Confirm();
  ASSERT_TRUE(UntilScene("2"));
  Frames(40);
  for (glm::vec2 push : {kRight, kDown}) Arrow(push);
  EXPECT_TRUE(UntilScene("3"));
}

// Key events as quick fingers and xdotool send them, a press and its release
// before the next frame: each is a move of its own, played in turn, and the
// undo key takes one back.
TEST_F(Keyboard, ArrowTapsBetweenTwoFramesAreMovesEach) {
  ASSERT_TRUE(UntilScene("1"));
  Frames(40);
  const auto hero = [&] { return World().Find(game::names::kHero).Position(); };
  const eng::Vec3 start = hero();
  const eng::Quat facing = World().Find(game::names::kHero).Rotation();
  session_->ArrowKey(kUp, true);
  session_->ArrowKey(kUp, false);
  Frames(60);
  EXPECT_GT(glm::distance(hero(), start), 10.0f) << "the tap did not move the knight";
  session_->UndoKey(true);
  session_->UndoKey(false);
  Frames(10);
  EXPECT_LT(glm::distance(hero(), start), 0.01f) << "the undo key did not take the move back";
  EXPECT_GT(std::fabs(glm::dot(World().Find(game::names::kHero).Rotation(), facing)), 0.9999f)
      << "the knight no longer faces the way he did";
  // The gamepad's Y is the undo key too.
  session_->ArrowKey(kUp, true);
  session_->ArrowKey(kUp, false);
  Frames(60);
  ASSERT_GT(glm::distance(hero(), start), 10.0f);
  session_->PadButtons(false, false, true);
  Frames(1);
  session_->PadButtons(false, false, false);
  Frames(10);
  EXPECT_LT(glm::distance(hero(), start), 0.01f) << "gamepad Y did not take the move back";
  // Four taps in one go win the level: the tutorial panel of its end shows.
  for (glm::vec2 push : {kUp, kRight, kDown, kLeft}) {
    session_->ArrowKey(push, true);
    session_->ArrowKey(push, false);
  }
  Frames(400);
  EXPECT_TRUE(World().Find(game::names::kTutorAxies));
}

// The sound button shows silence however it comes (muted, or both volumes
// at 0), and its press brings the sound back.
TEST_F(Keyboard, TheSoundButtonShowsSilenceAndItsPressEndsIt) {
  const struct {
    int muted, music, effects;
    bool off;
  } cases[] = {{0, 0, 0, true}, {1, 10, 10, true}, {0, 0, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.muted << " " << c.music << " " << c.effects);
    World().Prefs().SetInt("mute", c.muted);
    World().Prefs().SetInt("musicVolume", c.music);
    World().Prefs().SetInt("effectsVolume", c.effects);
    Frames(1);
    EXPECT_EQ(session_->SoundOff(), c.off);
    if (!c.off) continue;
    session_->ToggleMute();
    EXPECT_FALSE(session_->SoundOff());
    EXPECT_FALSE(session_->Mixer().Muted());
    EXPECT_GT(World().Prefs().GetInt("musicVolume") + World().Prefs().GetInt("effectsVolume"), 0);
  }
}

// H asks for a hint (the arrow shows the first swipe of level 1, up), and a
// second H plays it.
TEST_F(Keyboard, HShowsTheHintAndASecondHPlaysIt) {
  ASSERT_TRUE(UntilScene("1"));
  Frames(40);
  const auto hero = [&] { return World().Find(game::names::kHero).Position(); };
  const eng::Vec3 start = hero();
  session_->Hint();
  Frames(10);
  EXPECT_EQ(World().Find(game::names::kArrow).Position(), start) << "no arrow on the knight";
  EXPECT_EQ(hero(), start) << "the first H only shows the swipe";
  session_->Hint();
  Frames(60);
  EXPECT_GT(hero().z, start.z + 4) << "the second H did not play the swipe up";
}

TEST_F(Keyboard, EscapeLeavesLevelSelectForTheLevelThePlayerCameFrom) {
  ASSERT_TRUE(UntilScene("1"));
  Frames(40);
  ASSERT_TRUE(PressInMenu(game::names::kSelectButton));
  ASSERT_TRUE(UntilScene(game::scenes::kLevelSelect));
  Frames(10);
  session_->Back();
  EXPECT_TRUE(UntilScene("1"));
}

// Escape on the rating panel answers "later": the level moves on, no star lit.
TEST_F(Keyboard, EscapeAnswersTheRatingPanelLater) {
  ASSERT_TRUE(UntilScene("1"));
  World().Prefs().SetInt("level", 12);
  World().Prefs().SetInt("numLvlPlayer", 30);
  game::ASSDK::Required(World()).curLevel = 12;
  ASSERT_TRUE(World().LoadScene("12"));
  Frames(40);
  for (glm::vec2 push : {kRight, kUp, kLeft}) Arrow(push);
  eng::GameObject panel;
  for (int i = 0; i < 400 && !panel; ++i) {
    Frames(1);
    eng::GameObject rate = World().Find(game::names::kRateIt);
    if (rate && rate.LocalPosition() == eng::Vec3(0)) panel = rate;
  }
  ASSERT_TRUE(panel) << "the rating panel never came down";
  session_->Back();
  Frames(3);  // the tap's press and release
  ASSERT_TRUE(panel);
  EXPECT_NE(panel.FindChild("star1").Sprite().color, eng::Color(1)) << "a star was given";
  EXPECT_TRUE(UntilScene("13"));
  EXPECT_EQ(World().Prefs().GetInt("rateItShown"), 1);
}

TEST_F(Keyboard, SkinSelectByArrowsAndBackByEscape) {
  ASSERT_TRUE(UntilScene("1"));
  Frames(40);
  ASSERT_TRUE(PressInMenu(game::names::kSkinButton));
  ASSERT_TRUE(UntilScene(game::scenes::kSkinSelect));
  Frames(10);
  // With no score yet only the first knight and "back" can be pressed.
  EXPECT_TRUE(Choose("back", kDown));
  EXPECT_TRUE(Choose("1", kUp));
  session_->Back();  // the screen's "back": the furthest level again
  EXPECT_TRUE(UntilScene("1"));
}

TEST_F(Keyboard, TheArrowsReachEveryControlOfTheSettingsPanel) {
  ASSERT_TRUE(UntilScene("1"));
  Frames(40);
  ASSERT_TRUE(PressInMenu(game::names::kSettingsButton));
  Frames(30);
  ASSERT_TRUE(World().Find(game::names::kSettingsPanel));
  // One arrow press from each control to the next, round the whole panel.
  const std::pair<const char*, glm::vec2> route[] = {{"b_musicUp", kRight},
                                                     {"b_effectsUp", kDown},
                                                     {"b_effectsDown", kLeft},
                                                     {"b_sound", kDown},
                                                     {"b_settingsLanguage", kDown},
                                                     {"b_access", kDown},
                                                     {game::names::kCloseSettingsButton, kDown},
                                                     {"b_access", kUp},
                                                     {"b_settingsLanguage", kUp},
                                                     {"b_sound", kUp}};
  ASSERT_TRUE(Choose("b_musicDown", kLeft));
  for (const auto& [control, arrow] : route) {
    Arrow(arrow, 2);
    EXPECT_EQ(Label(session_->Keys().ChosenButton()), control);
  }
  session_->Confirm();
  Frames(10);
  EXPECT_TRUE(session_->Mixer().Muted()) << "the panel's switch is the sound button's";
  Arrow(kUp, 2);  // onto the effects' minus
  session_->Confirm();
  Frames(10);
  EXPECT_EQ(World().Prefs().GetInt("effectsVolume", -1), 9);
  session_->Back();  // the panel's close: back to the menu
  Frames(30);
  EXPECT_FALSE(World().Find(game::names::kSettingsPanel));
  EXPECT_TRUE(World().Find("menuPanel"));
}

TEST_F(Keyboard, TheAccessibilityPanelIsReachedAndItsSwitchesTurnedByKeys) {
  ASSERT_TRUE(UntilScene("1"));
  Frames(40);
  ASSERT_TRUE(PressInMenu(game::names::kSettingsButton));
  Frames(30);
  ASSERT_TRUE(Choose("b_access", kDown));
  session_->Confirm();
  Frames(30);
  ASSERT_TRUE(World().Find(game::names::kAccessPanel));
  ASSERT_TRUE(Choose("b_arrowButtons", kUp));
  session_->Confirm();
  Frames(10);
  EXPECT_EQ(World().Prefs().GetInt("arrowButtons", -1), 1);
  session_->Back();  // the panel's close: back to the settings
  Frames(30);
  EXPECT_FALSE(World().Find(game::names::kAccessPanel));
  ASSERT_TRUE(World().Find(game::names::kSettingsPanel));
  session_->Back();
  Frames(30);
  session_->Back();  // and the menu
  Frames(30);
  EXPECT_FALSE(World().Find("menuPanel"));
  EXPECT_TRUE(World().Find(game::names::kAimArrows).FindChild("b_aimUp").ActiveSelf())
      << "the arrow buttons stand in the level at once";
}

// The keys are the player's: the keys panel is reached and a key bound by
// keys alone, and at once the new key moves the knight and the old one does not.
TEST_F(Keyboard, AKeyBoundInTheKeysPanelPlaysAtOnce) {
  const auto tap = [&](const std::string& key) {
    const auto action = session_->Key(key, true);
    session_->Key(key, false);
    return action;
  };
  ASSERT_TRUE(UntilScene("1"));
  Frames(40);
  ASSERT_TRUE(PressInMenu(game::names::kSettingsButton));
  Frames(30);
  ASSERT_TRUE(Choose("b_access", kDown));
  tap("Enter");
  Frames(30);
  ASSERT_TRUE(Choose("b_keys", kDown));
  tap("Space");
  Frames(30);
  ASSERT_TRUE(World().Find(game::names::kKeysPanel));
  ASSERT_TRUE(Choose("b_keyUp1", kUp));
  tap("Enter");
  Frames(3);
  EXPECT_FALSE(tap("I")) << "the waiting panel takes the key";
  Frames(2);
  EXPECT_EQ(World().Prefs().GetString("keyUp", ""), "I W");
  // The keys panel, the accessibility panel, the settings and the menu.
  for (int i = 0; i < 4; ++i) {
    tap("Escape");
    Frames(30);
  }
  ASSERT_FALSE(World().Find("menuPanel"));
  const auto hero = [&] { return World().Find(game::names::kHero).Position(); };
  const eng::Vec3 start = hero();
  EXPECT_FALSE(tap("Up"));
  Frames(60);
  EXPECT_EQ(hero(), start) << "Up moved the knight after it was given away";
  EXPECT_EQ(tap("I"), game::KeyBindings::Action::Up);
  Frames(60);
  EXPECT_GT(hero().z, start.z + 4) << "I did not push the knight up";
}

TEST_F(Keyboard, EnterOnTheStartScreenOpensTheSettingsAndEscapeGoesOn) {
  Frames(2);
  ASSERT_EQ(World().CurrentScene(), "Start");
  session_->Confirm();  // its one button
  Frames(10);
  ASSERT_TRUE(World().Find(game::names::kSettingsPanel));
  Frames(180);
  EXPECT_EQ(World().CurrentScene(), "Start") << "the level waits while the panel is open";
  session_->Back();
  EXPECT_TRUE(UntilScene("1"));
}

}  // namespace
