/*
 * Keeps one countdown across scene loads. The new-level message picks the scene's text and the
 * starting time, each frame drains and prints it, and the win message turns what is left into
 * points before the drain speeds up.
 */
#include "game/level/OnForLevelTimer.h"

#include <string>

#include "engine/World.h"
#include "game/level/SavedKeys.h"
#include "game/level/ShownText.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace game {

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
  // A replay of the same level keeps its remaining time; only the text, looked up above, is
  // renewed.
  if (lvl == level) return;
  speed = 1;
  level = lvl;
  const bool furthest =
      ASSDK::Required(world()).curLevel == world().Prefs().GetInt(keys::kLevel, 1);
  timer = furthest ? kCountdown : 0;
}

void OnForLevelTimer::Update() {
  if (!t_levelTimer) return;
  timer -= DeltaTime() * speed;
  // A level that started at 0 loses its display here on the first frame that takes time off.
  if (timer < 0) {
    timer = 0;
    world().Destroy(t_levelTimer);
  }
  SetShownText(t_levelTimer, std::to_string(static_cast<int>(timer)));
}

void OnForLevelTimer::EndLevel() {
  const bool furthest =
      ASSDK::Required(world()).curLevel == world().Prefs().GetInt(keys::kLevel, 1);
  if (furthest) {
    if (eng::GameObject score = Find(names::kScoreLevel)) {
      // With 30.5 seconds left this sends 413, the fraction dropped.
      score.SendMessage(messages::kSetScore, static_cast<int>(200 + 7 * timer));
    }
  }
  speed = kDrainSpeed;
}

ROOKERY_BEHAVIOUR(OnForLevelTimer);

}  // namespace game
