#include "game/level/OnForLevelTimer.h"

#include <string>

#include "engine/World.h"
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

void OnForLevelTimer::Start() { world().MarkPersistent(gameObject()); }

void OnForLevelTimer::SetNewLevel(int lvl) {
  t_levelTimer = Find(names::kLevelTimer);
  if (lvl == level) return;
  speed = 1;
  level = lvl;
  const bool furthest =
      ASSDK::Required(world()).curLevel == world().Prefs().GetInt(keys::kLevel, 1);
  timer = furthest ? kCountdown : 0;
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
  if (furthest) {
    if (eng::GameObject score = Find(names::kScoreLevel)) {
      score.SendMessage(messages::kSetScore, static_cast<int>(200 + 7 * timer));
    }
  }
  speed = kDrainSpeed;
}

ROOKERY_BEHAVIOUR(OnForLevelTimer);

}  // namespace game
