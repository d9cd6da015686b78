/*
 * Adds one to the level manager's count on Start and takes it off on rescue; once rescued is set,
 * further calls neither change the count nor announce anything.
 */
#include "game/board/PrincessController.h"

#include "game/level/GameManager.h"
#include "game/localisation/Narration.h"
#include "game/scene/SceneServices.h"

namespace game {

void PrincessController::Describe(eng::TypeInfo<PrincessController>& t) {
  t.Message("SavePrincess", &PrincessController::SavePrincess);
}

void PrincessController::Start() { LevelManagerOf(world()).ChangeCount(+1); }

void PrincessController::SavePrincess() {
  if (rescued) return;
  rescued = true;
  LevelManagerOf(world()).ChangeCount(-1);
  Announce(world(), Said(world(), "sayPrincess"));
}

ROOKERY_BEHAVIOUR(PrincessController);

}  // namespace game
