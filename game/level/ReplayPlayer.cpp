/*
 * Plays a list of swipes on a level loaded as a custom level. Play prepares the level text and the
 * run, then loads the scene; ReplayRun belongs to the world, so the new scene's ReplayPlayer finds
 * it in Start. Update sends the next swipe whenever hero and barrels are at rest and the wait is
 * over. Pause and Step only set flags on the run, which Update reads.
 */
#include "game/level/ReplayPlayer.h"

#include <memory>
#include <string>

#include "engine/World.h"
#include "game/hero/Controll.h"
#include "game/level/GameManager.h"
#include "game/level/HintGiver.h"
#include "game/levelfile/LevelScenes.h"
#include "game/localisation/languageKey.h"
#include "game/scene/SceneNames.h"
#include "game/scene/SceneServices.h"

namespace game {
namespace {

constexpr const char* kBar = "replayBar";
constexpr const char* kBarText = "t_replay";

// Seconds the board must stand still after the last swipe before a replay
// that has not won says so.
constexpr double kSettled = 1.0;

}  // namespace

ReplayRun& ReplayRun::Of(eng::World& world) {
  if (ReplayRun* run = world.FindService<ReplayRun>()) return *run;
  return world.OwnService(std::make_unique<ReplayRun>());
}

// Replacing the whole run first drops the position and pause state of an earlier replay.
void ReplayRun::Begin(std::vector<ReplaySwipe> swipesToPlay) {
  *this = ReplayRun{};
  swipes = std::move(swipesToPlay);
  stage = Stage::Playing;
}

// Returns an empty string on success. Text that is refused leaves the current run untouched, and
// the run must begin before the scene loads, because Start reads its stage.
std::string ReplayPlayer::Play(eng::World& world, const std::string& text,
                               std::vector<ReplaySwipe> swipes) {
  const std::string report = SetCustomLevel(world.Scenes(), text, &world.Content());
  if (!report.empty()) return report;
  ReplayRun::Of(world).Begin(std::move(swipes));
  if (!world.LoadScene(scenes::kCustomLevel)) return "the level could not be built";
  return "";
}

// An empty return may also be an empty file, so the caller must look at error, which is not
// cleared on success.
std::string ReplayPlayer::LevelText(const eng::ContentSource& content, int level,
                                    std::string& error) {
  const std::optional<std::string> text = content.Read("levels/" + std::to_string(level) + ".txt");
  if (!text) error = "level " + std::to_string(level) + ": cannot open the file";
  return text.value_or("");
}

void ReplayPlayer::Describe(eng::TypeInfo<ReplayPlayer>&) {}

void ReplayPlayer::Start() {
  ReplayRun& run = ReplayRun::Of(world());
  ShowBar(run.stage != ReplayRun::Stage::None, run.Playing());
  if (run.stage == ReplayRun::Stage::Won) {
    Say("tryIt", "");
  } else if (run.stage == ReplayRun::Stage::Diverged) {
    Say("replayLost", " " + std::to_string(run.next));
  } else if (run.Playing()) {
    // A scene started while the run is playing begins again at the first swipe.
    run.next = 0;
    Say("replay", " 0/" + std::to_string(run.swipes.size()));
  }
  // What the bar said after the replay is said once; the next try is the player's.
  if (!run.Playing()) run.stage = ReplayRun::Stage::None;
}

void ReplayPlayer::ShowBar(bool shown, bool buttons) {
  eng::GameObject bottom = Find(names::kBottomBar);
  // The bar may be switched off, so it is reached through its parent and not by its own name.
  eng::GameObject bar = bottom ? bottom.FindChild(kBar) : eng::GameObject{};
  if (!bar) return;
  bar.SetActive(shown);
  for (const char* button : {names::kReplayPauseButton, names::kReplayStepButton}) {
    if (eng::GameObject b = bar.FindChild(button)) b.SetActive(buttons);
  }
  // Without the buttons the words stand in the middle of the bar.
  if (eng::GameObject label = bar.FindChild(kBarText))
    label.SetLocalPosition({buttons ? -0.75f : 0.0f, 0, label.LocalPosition().z});
}

void ReplayPlayer::Say(const char* key, const std::string& suffix) {
  eng::GameObject bottom = Find(names::kBottomBar);
  eng::GameObject bar = bottom ? bottom.FindChild(kBar) : eng::GameObject{};
  eng::GameObject label = bar ? bar.FindChild(kBarText) : eng::GameObject{};
  auto* text = label ? label.Get<languageKey>() : nullptr;
  if (!text) return;
  text->key = key;
  text->suffix = suffix;
  text->Refresh();
}

void ReplayPlayer::Update() {
  ReplayRun& run = ReplayRun::Of(world());
  const HintGiver* giver = gameObject().Get<HintGiver>();
  if (!run.Playing() || !giver) return;
  Controll* hero = giver->RestingHero();
  if (!hero || !giver->BarrelsAtRest()) {
    // -1 marks that something still moves; the waiting time starts afresh at the next rest.
    readyAt_ = -1;
    return;
  }
  if (readyAt_ < 0) readyAt_ = Time();
  // The last swipe may still be about to win, so the board gets kSettled seconds before the replay
  // counts as lost.
  if (run.next == run.swipes.size()) {
    // Every swipe played and the level still on: the replay does not win it.
    if (Time() - readyAt_ < kSettled) return;
    run.End(ReplayRun::Stage::Diverged);
    ShowBar(true, false);
    Say("replayLost", " " + std::to_string(run.next));
    return;
  }
  // readyAt_ is already set here, so time spent paused counts towards the wait and the swipe may
  // follow at once on resuming.
  if (run.paused && !run.stepOnce) return;
  const ReplaySwipe& swipe = run.swipes[run.next];
  // A single step does not wait. With a guard the recorded frames matter, so 30 frames give 0.5
  // seconds; otherwise the recorded wait is ignored and kPace sets the rhythm.
  const double wait = run.stepOnce ? 0 : hero->Guarded() ? swipe.wait / 60.0 : kPace;
  if (Time() - readyAt_ < wait) return;
  hero->PlaySwipe(swipe.Heading());
  ++run.next;
  // Cleared only after the swipe was sent, so a step asked for during a slide is kept until the
  // hero rests.
  run.stepOnce = false;
  readyAt_ = -1;
  Say("replay", " " + std::to_string(run.next) + "/" + std::to_string(run.swipes.size()));
}

void ReplayPlayer::Pause() {
  ReplayRun& run = ReplayRun::Of(world());
  run.paused = !run.paused;
}

// Pausing as well makes the replay stop after this swipe. The request is a flag, not a count: two
// steps before the next swipe play one.
void ReplayPlayer::Step() {
  ReplayRun& run = ReplayRun::Of(world());
  run.paused = true;
  run.stepOnce = true;
}

ROOKERY_BEHAVIOUR(ReplayPlayer);

}  // namespace game
