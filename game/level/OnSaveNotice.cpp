#include "game/level/OnSaveNotice.h"

#include "engine/World.h"

namespace game {

void OnSaveNotice::Describe(eng::TypeInfo<OnSaveNotice>& t) {
  t.Field("notice", &OnSaveNotice::notice);
}

void OnSaveNotice::Update() {
  const bool failing = world().Prefs().SaveFailing();
  if (notice && notice.ActiveSelf() != failing) notice.SetActive(failing);
}

ROOKERY_BEHAVIOUR(OnSaveNotice);

}  // namespace game
