/*
 * Sets the "done" mark once, from the stored result under today's key, and answers a click by
 * opening the day's level or, if that fails, by shaking.
 */
#include "game/menus/OnDailyButton.h"

#include "engine/World.h"
#include "game/level/DailyRun.h"
#include "game/menus/LockedShake.h"

namespace game {

void OnDailyButton::Describe(eng::TypeInfo<OnDailyButton>& t) {
  t.Method("Open", &OnDailyButton::Open);
}

void OnDailyButton::Start() {
  eng::GameObject done = gameObject().FindChild("done");
  if (!done) return;
  const eng::CalendarDate today = DailyRun::Today(world());
  done.SetActive(LevelResult::Read(world().Prefs(), DailyRun::ResultKey(today)).Won());
}

void OnDailyButton::Open(eng::GameObject) {
  if (DailyRun::Open(world())) return;
  // A second LockedShake would take the displaced x as its resting place, so a running one is
  // restarted.
  if (auto* shaking = gameObject().Get<LockedShake>()) {
    shaking->Again();
  } else {
    gameObject().Add<LockedShake>();
  }
}

ROOKERY_BEHAVIOUR(OnDailyButton);

}  // namespace game
