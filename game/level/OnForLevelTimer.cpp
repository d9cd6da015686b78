#include "game/level/OnForLevelTimer.h"

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "game/level/DailyRun.h"
#include "game/level/SavedKeys.h"
#include "game/level/ShownText.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

// The pill behind the countdown in its last seconds: the red of the flash.
const eng::Color kWarningColour{0.9f, 0.22f, 0.15f, 0.9f};

}  // namespace

void OnForLevelTimer::Describe(eng::TypeInfo<OnForLevelTimer>& t) {
  t.Field("level", &OnForLevelTimer::level)
      .Field("timer", &OnForLevelTimer::timer)
      .Field("speed", &OnForLevelTimer::speed)
      .Message(messages::kSetNewLevel, &OnForLevelTimer::SetNewLevel)
      .Message(messages::kEndLevel, &OnForLevelTimer::EndLevel);
}

int32_t OnForLevelTimer::DailyNumber(const eng::CalendarDate& date) {
  return -1 - static_cast<int32_t>(date.DayNumber());
}

void OnForLevelTimer::Start() { world().MarkPersistent(gameObject()); }

void OnForLevelTimer::SetNewLevel(int lvl) {
  t_levelTimer = Find(names::kLevelTimer);
  // The day's level counts down too, under a number no level has, one a date.
  const bool daily = DailyRun::Playing(world());
  if (daily) lvl = DailyNumber(DailyRun::Of(world()).date);
  if (lvl == level) return;
  speed = 1;
  level = lvl;
  const bool furthest =
      ASSDK::Required(world()).curLevel == world().Prefs().GetInt(keys::kLevel, 1);
  timer = furthest || daily ? kCountdown : 0;
}

void OnForLevelTimer::Update() {
  if (!t_levelTimer) return;
  const bool running = timer > 0;
  timer -= DeltaTime() * speed;
  if (timer < 0) {
    timer = 0;
    world().Destroy(t_levelTimer);
  }
  SetShownText(t_levelTimer, std::to_string(static_cast<int>(timer)));
  // Only in play: a win's drain into the score is no time running out.
  if (speed == 1) ShowTimeRunningOut(running);
}

void OnForLevelTimer::ShowTimeRunningOut(bool wasRunning) {
  if (eng::GameObject pill = t_levelTimer.FindChild("pill"); pill && timer <= kWarning)
    pill.Sprite().color = kWarningColour;
  if (!wasRunning || timer > 0) return;
  if (eng::GameObject sound = Find(names::kSoundTimeUp)) sound.PlaySound();
  if (eng::GameObject display = Find(names::kLevelTimerObject)) {
    if (eng::GameObject flash = display.FindChild(names::kTimeUp)) flash.SetActive(true);
  }
}

void OnForLevelTimer::EndLevel() {
  const bool furthest =
      ASSDK::Required(world()).curLevel == world().Prefs().GetInt(keys::kLevel, 1);
  if (DailyRun::Playing(world())) {
    // The day's award is kept with the day's result, not added to the score.
    const DailyRun& run = DailyRun::Of(world());
    LevelResult result = run.Result(world().Prefs());
    result.score = std::max(result.score, static_cast<int>(200 + 7 * timer));
    run.Keep(world().Prefs(), result);
  } else if (furthest) {
    if (eng::GameObject score = Find(names::kScoreLevel)) {
      score.SendMessage(messages::kSetScore, static_cast<int>(200 + 7 * timer));
    }
  }
  speed = kDrainSpeed;
}

ROOKERY_BEHAVIOUR(OnForLevelTimer);

}  // namespace game
