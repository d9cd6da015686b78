// The level manager: the phases of numEnemy, the fades, the end sequence of a
// win and of a defeat, advert pacing, the rating prompt, the saved progress
// and the skip-level reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/menus/ButtonClickEffect.h"

namespace {

using leveltest::Journal;
using leveltest::kFrame;
using leveltest::LevelLayout;
using leveltest::LevelWorld;

// A level that is won in its first frame: no pieces and a count of 0.
LevelLayout Empty(float delayWin = -1.5f) {
  // numEnemy keeps its default here, so the manager finds nothing left to clear when the first
  // frame runs.
  LevelLayout layout;
  layout.delayWin = delayWin;
  return layout;
}

// A level still being played (one piece left).
LevelLayout Playing() {
  LevelLayout layout;
  layout.numEnemy = 1;
  return layout;
}

// Each test gets its own LevelWorld, so saved values never carry from one test to the next. Values
// the level should start with are put into Prefs before Play.
class LevelManager : public testing::Test {
 protected:
  // Steps until a scene load; returns the seconds it took (-1: none within the limit).
  float UntilLoad(float limit = 10) {
    // The number of loads is compared, not the scene's name, because a defeat loads the same name
    // again.
    const size_t before = level.journal.scenes.size();
    const float start = level.world.Time();
    // The limit is in world time. A load that never comes ends in -1, which fails the callers'
    // checks for a positive time.
    while (level.world.Time() - start < limit) {
      level.Frames(1);
      if (level.journal.scenes.size() > before) return level.world.Time() - start;
    }
    return -1;
  }
  std::string LastScene() const {
    return level.journal.scenes.empty() ? "" : level.journal.scenes.back();
  }
  LevelWorld level;
};

TEST_F(LevelManager, CreationPreparesTheScene) {
  level.world.Prefs().SetInt("numLvlPlayer", 4);
  level.Play(7, Playing());
  game::GameManager& gm = level.Manager();
  EXPECT_EQ(gm.level, 7);
  EXPECT_EQ(level.world.Prefs().GetInt("numLvlPlayer"), 5);
  EXPECT_EQ(level.Object("b_skipLevel").Tag(), "Button");
  EXPECT_TRUE(gm.whiteBg.ActiveSelf());
  // Alpha 0 hides the level text until the end sequence fades it in.
  EXPECT_EQ(level.Object("t_levelNum").Text3D().color, eng::Color(0.6f, 0.78f, 0.9f, 0));
}

TEST_F(LevelManager, TheCountOfLevelsStartedStopsAtTheLargestNumber) {
  // The largest 32-bit signed number: one more would overflow, so the count has to stay where it
  // is.
  level.world.Prefs().SetInt("numLvlPlayer", 2147483647);
  level.Play(7, Playing());
  EXPECT_EQ(level.world.Prefs().GetInt("numLvlPlayer"), 2147483647);
}

TEST_F(LevelManager, OpeningFadeClearsInHalfASecond) {
  level.Play(7, Playing());
  level.Frames(1);
  game::GameManager& gm = level.Manager();
  // The fade takes 2 of alpha per second, so one frame removes 2 * kFrame and a full second of
  // alpha is gone after 0.5 s.
  EXPECT_NEAR(gm.whiteBg.Sprite().color.a, 1 - 2 * kFrame, 1e-5f);
  EXPECT_EQ(gm.whiteBg.Sprite().color.r, 0.18f);
  level.Seconds(0.5f);
  const float cleared = gm.whiteBg.Sprite().color.a;
  // Only an upper bound, since the last step may carry alpha a little below 0.
  EXPECT_LE(cleared, 0.0f + 1e-5f);
  level.Seconds(0.5f);
  EXPECT_EQ(gm.whiteBg.Sprite().color.a, cleared) << "the fade no longer touches the sprite";
}

TEST_F(LevelManager, LevelWithoutPiecesEndsInItsFirstFrame) {
  level.Play(7, Empty());
  level.Frames(1);
  game::GameManager& gm = level.Manager();
  EXPECT_EQ(gm.numEnemy, game::GameManager::kEndSequence);
  // The file's -1.5 is replaced by -1.65 when the level starts, and the frame that notices the win
  // already adds its own kFrame.
  EXPECT_EQ(gm.timer2, -1.65f + kFrame);
  EXPECT_FALSE(level.Hero().enabled);
  EXPECT_FALSE(gm.Canvass.ActiveSelf());
  for (const char* b : {"b_menu", "b_restart", "b_select", "b_skipLevel"}) {
    EXPECT_FALSE(level.world.Find(b)) << b;
  }
}

struct DelayCase {
  float delayWin;
  float fadeSeconds;  // from the end to the level-text fade
};

class LevelEndFade : public LevelManager, public testing::WithParamInterface<DelayCase> {};

// The fade's clock starts at delayWin and the phase ends at 1, so it lasts 1 - delayWin: for -1
// that is 2 s.
TEST_P(LevelEndFade, LastsOneSecondMoreThanMinusDelayWin) {
  level.Play(7, Empty(GetParam().delayWin));
  level.Frames(1);
  const float end = level.world.Time();
  game::GameManager& gm = level.Manager();
  // The 5 s cap keeps a phase that never ends from hanging the test; the check after the loop then
  // fails.
  while (gm.numEnemy == game::GameManager::kEndSequence && level.world.Time() - end < 5) {
    level.Frames(1);
  }
  EXPECT_EQ(gm.numEnemy, game::GameManager::kTextFadeIn);
  EXPECT_NEAR(level.world.Time() - end, GetParam().fadeSeconds, 1.5f * kFrame);
  EXPECT_NEAR(gm.whiteBg.Sprite().color.a, 1, 2 * kFrame);
}

// Only -1.5 is replaced, by -1.65, which gives 2.65 s and not 2.5 s. The values 0 and -1 are used
// as they are.
INSTANTIATE_TEST_SUITE_P(Delays, LevelEndFade,
                         testing::Values(DelayCase{-1.5f, 2.65f}, DelayCase{0, 1},
                                         DelayCase{-1, 2}));

TEST_F(LevelManager, WinRunsItsStartActionsOnceThenSavesAndLoadsTheNextLevel) {
  // The furthest level equals the one played, so this win has to move the saved progress on to 8.
  level.world.Prefs().SetInt("level", 7);
  level.Play(7, Empty());
  level.Frames(1);
  EXPECT_EQ(Journal::Count(level.journal.sounds, "s_victory"), 1);
  // Timing starts after the frame that began the end sequence, so the 2.65 s fade counts from its
  // beginning.
  const float seconds = UntilLoad();
  EXPECT_EQ(LastScene(), "8");
  // 2.65 s of fade, 0.65 s of level text in and hold, 0.5 s out.
  EXPECT_NEAR(seconds, 2.65f + 0.65f + 0.5f, 4 * kFrame);
  // Checked again after the whole sequence: the sound came with the first frame and must not
  // repeat in the later ones.
  EXPECT_EQ(Journal::Count(level.journal.sounds, "s_victory"), 1);
  EXPECT_EQ(Journal::Count(level.journal.spawns, "fx_endLevel"), 1);
  EXPECT_EQ(Journal::Count(level.journal.messages, "forLevelTimer:EndLevel"), 1);
  EXPECT_EQ(level.Bridge().curLevel, 8);
  EXPECT_EQ(level.world.Prefs().GetInt("level"), 8);
  EXPECT_EQ(level.world.Prefs().GetInt("isSkip7"), 1);
  EXPECT_EQ(level.log.ErrorCount(), 0);
}

TEST_F(LevelManager, LevelTextShowsTheNextNumberInWhite) {
  // A delay of 0 shortens the fade to one second before the text phase.
  level.Play(7, Empty(0));
  level.Frames(1);
  game::GameManager& gm = level.Manager();
  while (gm.numEnemy != game::GameManager::kTextFadeIn) level.Frames(1);
  level.Seconds(0.25f);
  eng::GameObject number = level.Object("t_levelNum");
  EXPECT_EQ(number.Text3D().text, "8");
  // The text was made with a red of 0.6, so 1 shows that the end sequence has recoloured it.
  EXPECT_EQ(number.Text3D().color.r, 1);
  EXPECT_NEAR(number.Text3D().color.a, gm.timer3, 1e-6f);
  EXPECT_GT(gm.timer3, 0.3f);
}

TEST_F(LevelManager, WinOfAnEarlierLevelOnlyMarksIt) {
  // The furthest level is already past 8, so winning level 7 must not pull it back. The mark for
  // level 7 is still written.
  level.world.Prefs().SetInt("level", 9);
  level.Play(7, Empty());
  UntilLoad();
  EXPECT_EQ(LastScene(), "8");
  EXPECT_EQ(level.world.Prefs().GetInt("level"), 9);
  EXPECT_EQ(level.world.Prefs().GetInt("isSkip7"), 1);
}

TEST_F(LevelManager, DefeatReloadsTheLevelAndSavesNothing) {
  level.world.Prefs().SetInt("level", 7);
  level.Play(7, Playing());
  level.Frames(1);
  // Defeat only sets the phase. Removing the hero, the sound and the effect wait for the next
  // frame, hence the Frames(1) before they are checked.
  level.Manager().Defeat();
  EXPECT_EQ(level.Manager().numEnemy, game::GameManager::kDefeated);
  level.Frames(1);
  EXPECT_FALSE(level.world.Find("Hero"));
  EXPECT_EQ(Journal::Count(level.journal.sounds, "s_defeat"), 1);
  EXPECT_EQ(Journal::Count(level.journal.spawns, "fx_defeat"), 1);
  EXPECT_GT(UntilLoad(), 2.5f);
  EXPECT_EQ(LastScene(), "7");
  EXPECT_EQ(level.world.Prefs().GetInt("level"), 7);
  // Has is asked instead of GetInt, because the key must not be written at all, not even as 0.
  EXPECT_FALSE(level.world.Prefs().Has("isSkip7"));
  EXPECT_EQ(level.Bridge().curLevel, 7);
}

// A guard that reaches the hero during a win's end sequence turns it into a defeat.
TEST_F(LevelManager, DefeatDuringTheWinSequenceTurnsItIntoADefeat) {
  level.world.Prefs().SetInt("level", 7);
  level.Play(7, Empty());
  // One second lies well inside the 2.65 s fade, so nothing has been saved or loaded yet.
  level.Seconds(1);
  level.Object("GameManager").SendMessage("Defeat");
  EXPECT_GT(UntilLoad(), 0);
  EXPECT_EQ(LastScene(), "7");
  EXPECT_EQ(Journal::Count(level.journal.sounds, "s_defeat"), 1);
  EXPECT_EQ(level.world.Prefs().GetInt("level"), 7);
}

// numEnemy holds either the number of pieces left or a phase, so a late change of the count must
// not alter a phase value.
struct CountCase {
  int before;
  int delta;
  int after;
};

class LevelCount : public LevelManager, public testing::WithParamInterface<CountCase> {};

TEST_P(LevelCount, ChangesOnlyWhileThereIsNoPhase) {
  level.Play(7, Playing());
  game::GameManager& gm = level.Manager();
  // No frame is stepped after this, so the manager cannot react to the value before ChangeCount
  // does.
  gm.numEnemy = GetParam().before;
  gm.ChangeCount(GetParam().delta);
  EXPECT_EQ(gm.numEnemy, GetParam().after);
}

// Small numbers are counts and may even drop to -1; 9999, 7777, 7778 and -999 are phases and stay
// as they are.
INSTANTIATE_TEST_SUITE_P(Phases, LevelCount,
                         testing::Values(CountCase{2, -1, 1}, CountCase{1, -1, 0},
                                         CountCase{0, 1, 1}, CountCase{0, -1, -1},
                                         CountCase{9999, -1, 9999}, CountCase{7777, -1, 7777},
                                         CountCase{7778, 1, 7778}, CountCase{-999, 1, -999}));

TEST_F(LevelManager, ScoreOfLevelFourIsRaisedTo1624) {
  // The limit is 1500: 1499 is raised to 1624, while 1500 is left alone. The shown score must
  // agree with the saved one.
  for (const auto& [before, after] :
       {std::pair{1000, 1624}, std::pair{1499, 1624}, std::pair{1500, 1500}}) {
    level.world.Prefs().SetInt("score", before);
    level.Play(4, Playing());
    level.Frames(1);
    EXPECT_EQ(level.world.Prefs().GetInt("score"), after) << before;
    EXPECT_EQ(level.Object("t_curScore").Text3D().text, std::to_string(after));
  }
}

TEST_F(LevelManager, TutorialLevelWaitsForThePanelButton) {
  // With a delay of 0 the fade would be over after one second, so still being in kEndSequence
  // after 3 s proves that the panel holds it.
  LevelLayout layout = Empty(0);
  layout.extra = [](eng::World& w) {
    eng::GameObject panel = w.CreateObject("tutor_axies", w.Find("GUI"));
    // The panel starts off its place; the end sequence must bring it to the origin of its parent.
    panel.SetLocalPosition({0, 50, 0});
    eng::GameObject button = w.CreateObject("b_tutorAxies", panel);
    button.SetTag("Button");
    button.Colliders().push_back({{0, 0, 0}, {0.5f, 0.5f, 0.1f}, false, true});
  };
  level.Play(1, layout);
  level.Seconds(3);
  game::GameManager& gm = level.Manager();
  EXPECT_EQ(gm.numEnemy, game::GameManager::kEndSequence);
  EXPECT_EQ(level.Object("tutor_axies").LocalPosition(), eng::Vec3(0));
  level.Tap("b_tutorAxies");
  EXPECT_EQ(gm.numEnemy, game::GameManager::kTextFadeIn);
  EXPECT_GT(UntilLoad(), 0);
  EXPECT_EQ(LastScene(), "2");
}

TEST_F(LevelManager, SkipLevelRewardRunsWhenTheHostReportsTheVideo) {
  struct Case {
    int furthest;
    int levelAfter;
  };
  // Skipping level 7 moves the furthest level from 7 to 8, but leaves 9 untouched.
  for (const Case c : {Case{7, 8}, Case{9, 9}}) {
    level.world.Prefs().SetInt("level", c.furthest);
    level.Play(7, Playing());
    level.Frames(1);
    // Drops the calls made while the level started, so that the tap's call is the only one
    // counted.
    level.host.Clear();
    level.Tap("b_skipLevel");
    EXPECT_TRUE(level.Object("b_skipLevel").Get<game::ButtonClickEffect>());
    ASSERT_EQ(level.host.Calls().size(), 1u);
    EXPECT_EQ(level.host.Calls()[0].method, "showVideo");
    // The first two arguments name the object and the method that the report is later sent to, as
    // the test does below.
    EXPECT_EQ(level.host.Calls()[0].args, (std::vector<std::string>{"ASSDK", "SDKCallBack", "A"}));
    level.Frames(10);
    EXPECT_EQ(LastScene(), "7") << "nothing happens until the video is earned";
    level.Object("ASSDK").SendMessage("SDKCallBack");
    level.Frames(1);
    EXPECT_EQ(LastScene(), "8");
    EXPECT_EQ(level.Bridge().curLevel, 8);
    EXPECT_EQ(level.world.Prefs().GetInt("level"), c.levelAfter);
    // A skipped level is not marked the way a won one is.
    EXPECT_FALSE(level.world.Prefs().Has("isSkip7"));
  }
}

}  // namespace
