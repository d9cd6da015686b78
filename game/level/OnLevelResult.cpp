/*
 * Waits a frame, asks the hint service for the optimum and shows it, then watches the level
 * manager for a win and saves the result. Update drives both steps, and the flags asked_ and
 * recorded keep either from running twice. The optimum found early is reused when the win is
 * recorded. A win can go to two places: WonLevel, from which a replay can be sent, and the saved
 * result of the day's level or of a numbered one.
 */
#include "game/level/OnLevelResult.h"

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "game/hero/Controll.h"
#include "game/level/DailyRun.h"
#include "game/level/GameManager.h"
#include "game/level/HintGiver.h"
#include "game/level/LevelResult.h"
#include "game/level/Replay.h"
#include "game/level/ReplayPlayer.h"
#include "game/level/UndoHistory.h"
#include "game/levelfile/LevelScenes.h"
#include "game/localisation/languageKey.h"
#include "game/scene/SceneNames.h"
#include "game/scene/SceneServices.h"

namespace game {

void OnLevelResult::Describe(eng::TypeInfo<OnLevelResult>& t) {
  t.Field("optimum", &OnLevelResult::optimum).Field("recorded", &OnLevelResult::recorded);
}

void OnLevelResult::Start() {
  startFrame_ = world().FrameCount();
  if (eng::GameObject label = Find(names::kBestLabel)) label.SetActive(false);
}

void OnLevelResult::Update() {
  // Lever targets that need no throw leave in the first frame: the board
  // stands as built from the next one.
  if (!asked_ && world().FrameCount() > startFrame_) AskOptimum();
  const GameManager& manager = LevelManagerOf(world());
  // numEnemy also carries the level's phase, so it is compared with a phase value here and not
  // with zero.
  const bool won = manager.numEnemy == GameManager::kEndSequence && manager.win;
  if (!recorded && won && !manager.clickReset) Record();
}

// Asks once: asked_ is set before the checks, so a level without a service or hint giver is not
// tried again. An optimum below 1 leaves the label hidden.
void OnLevelResult::AskOptimum() {
  asked_ = true;
  HintService* service = HintService::Of(world());
  const HintGiver* giver = gameObject().Get<HintGiver>();
  if (!service || !giver) return;
  optimum = service->Optimum(giver->level);
  if (optimum < 1) return;
  // A name finds active objects only: the label is found among the top bar's children.
  eng::GameObject bar = Find(names::kTopBar);
  eng::GameObject label = bar ? bar.FindChild(names::kBestLabel) : eng::GameObject{};
  auto* text = label ? label.Get<languageKey>() : nullptr;
  if (!text) return;
  label.SetActive(true);
  text->suffix = std::to_string(optimum);
  text->Refresh();
}

// The flag is set first, so a win without a hero is not retried in later frames.
void OnLevelResult::Record() {
  recorded = true;
  const int number = LevelManagerOf(world()).level;
  const Controll* hero = world().FindObjectOfType<Controll>();
  if (!hero) return;
  // A replay's win leaves WonLevel alone, so the player's own last win stays there.
  if (!ReplayRun::Of(world()).Playing()) {
    WonLevel& won = WonLevel::Of(world());
    won.level = PlayingCustomLevel(world()) ? 0 : number;
    won.text = DailyRun::Playing(world()) ? DailyRun::Of(world()).text : "";
    won.swipes = UndoHistory::Of(world()).Swipes();
    ++won.wins;
  }
  if (DailyRun::Playing(world())) {
    const DailyRun& run = DailyRun::Of(world());
    LevelResult result = run.Result(world().Prefs());
    // A best of 0 means none yet: with 7 swipes, 0 becomes 7, 9 becomes 7 and 5 stays.
    result.best = result.best > 0 ? std::min(result.best, hero->swipes) : hero->swipes;
    result.optimum = run.optimum;
    run.Keep(world().Prefs(), result);
    return;
  }
  if (PlayingCustomLevel(world()) || number < 1) return;
  LevelResult result = LevelResult::Read(world().Prefs(), number);
  result.best = result.best > 0 ? std::min(result.best, hero->swipes) : hero->swipes;
  // An unknown optimum must not overwrite one saved by an earlier win.
  if (optimum > 0) result.optimum = optimum;
  result.Write(world().Prefs(), number);
}

ROOKERY_BEHAVIOUR(OnLevelResult);

}  // namespace game
