// Replays in the game: a win by play is kept as the swipes that stand (an
// undone one left out), played back by itself it wins again apart from the
// progress and then offers the player a try; pause and step hold it; one that
// does not win says at which swipe it stopped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/FolderContent.h"
#include "game/level/Replay.h"
#include "game/level/ReplayPlayer.h"
#include "game/localisation/languageKey.h"
#include "game/scene/SceneNames.h"
#include "tools/run/Runner.h"

namespace {

const std::string kContent = ROOKERY_SOURCE_DIR "/content";
// Level 10's shortest win.
const char* kWin = "UURUL";

// The parse result is dereferenced without a check, so pass only text that ParseSwipes accepts;
// the error text is dropped.
std::vector<game::ReplaySwipe> Swipes(const std::string& text) {
  std::string error;
  return *game::ParseSwipes(text, error);
}

// Each call starts from a fresh store at level 10 with no isSkip10 key, so a replay that touched
// the progress would show. The language is fixed because the tests compare the bar's English text.
std::unique_ptr<run::Runner> Runner() {
  run::Options o;
  o.contentRoot = kContent;
  o.prefsSeed = {{"firstStart", 1}, {"level", 10}, {"curSkin", 1}, {"languageName", "en"}};
  return std::make_unique<run::Runner>(o);
}

std::string LevelTen() {
  std::string error;
  return game::ReplayPlayer::LevelText(eng::FolderContent(kContent), 10, error);
}

// A missing bar or label gives "(no bar)", so a comparison fails with a readable text instead of
// reading from an empty object.
std::string BarSays(eng::World& world) {
  eng::GameObject bar = world.Find("replayBar");
  eng::GameObject label = bar ? bar.FindChild("t_replay") : eng::GameObject{};
  return label ? label.Text3D().text : "(no bar)";
}

TEST(ReplayPlay, AWinByPlayKeepsTheSwipesThatStandAndPlaysBackToAWin) {
  const auto runner = Runner();
  ASSERT_TRUE(runner->Load("10"));
  // Six swipes are made and the first is undone, which leaves up, up, right, up, left: UURUL. The
  // win moves on to scene 11, which ends the script.
  runner->Run(run::ParseScript(
      "frames 45\nswipe up\nframes 40\ntap b_undo\nframes 20\nswipe up\nframes 40\nswipe up\n"
      "frames 40\nswipe right\nframes 40\nswipe up\nframes 40\nswipe left\nuntil-scene 11 20\n",
      "play"));
  const game::WonLevel won = game::WonLevel::Of(runner->World());
  EXPECT_EQ(won.level, 10);
  EXPECT_EQ(game::SwipesText(won.swipes), kWin);

  const auto replaying = Runner();
  ASSERT_TRUE(replaying->PlayReplay(LevelTen(), won.swipes)) << replaying->Error();
  eng::World& world = replaying->World();
  EXPECT_EQ(world.Prefs().GetInt("level"), 10) << "a replay is no progress";
  EXPECT_FALSE(world.Prefs().Has("isSkip10"));
  replaying->Run(run::ParseScript("frames 3", "restarted"));
  EXPECT_EQ(world.CurrentScene(), game::scenes::kCustomLevel);
  EXPECT_EQ(BarSays(world), "try it yourself");
  EXPECT_FALSE(world.Find(game::names::kReplayPauseButton));
  EXPECT_FALSE(game::ReplayRun::Of(world).Playing());
}

TEST(ReplayPlay, PauseHoldsItAndStepPlaysOneSwipe) {
  const auto runner = Runner();
  eng::World& world = runner->World();
  // Play only starts the replay, so the script below decides how many frames pass; PlayReplay
  // returns with the verdict already known.
  ASSERT_EQ(game::ReplayPlayer::Play(world, LevelTen(), Swipes(kWin)), "");
  runner->Run(run::ParseScript("frames 2\ntap b_replayPause\nframes 200", "paused"));
  // A reference, so the checks below see the run as it advances. The variable hides the namespace
  // of the same name, but run::ParseScript still resolves because lookup before :: ignores
  // variables.
  const game::ReplayRun& run = game::ReplayRun::Of(world);
  EXPECT_EQ(run.next, 0u);
  EXPECT_EQ(BarSays(world), "replay 0/5");
  // 200 frames leave room for further swipes, so a count of 1 shows that the step did not lift the
  // pause.
  runner->Run(run::ParseScript("tap b_replayStep\nframes 200", "one step"));
  EXPECT_EQ(run.next, 1u);
  EXPECT_EQ(BarSays(world), "replay 1/5");
  // The second tap on the same button resumes, and the four swipes left are played to the win.
  runner->Run(run::ParseScript("tap b_replayPause\nframes 400", "on again"));
  EXPECT_EQ(run.ended, game::ReplayRun::Stage::Won);
}

TEST(ReplayPlay, OneThatDoesNotWinSaysWhereItStopped) {
  struct Case {
    const char* swipes;
    // Null where the swipes must win.
    const char* error;
  };
  // UURU lacks the winning fifth swipe; UURULRRRR wins at its fifth and leaves four over.
  for (const Case& c : {Case{"UURU", "it stops at swipe 4 of 4"},
                        Case{"DDDD", "it stops at swipe 4 of 4"}, Case{"UURULRRRR", nullptr}}) {
    const auto runner = Runner();
    const bool won = runner->PlayReplay(LevelTen(), Swipes(c.swipes));
    if (!c.error) {
      EXPECT_TRUE(won) << c.swipes << ": swipes after the win are never played";
      continue;
    }
    EXPECT_FALSE(won) << c.swipes;
    EXPECT_NE(runner->Error().find(c.error), std::string::npos) << runner->Error();
    runner->Run(run::ParseScript("frames 2", "shown"));
    EXPECT_EQ(BarSays(runner->World()), "the replay does not win this level;\nit stops at swipe 4");
  }
}

}  // namespace
