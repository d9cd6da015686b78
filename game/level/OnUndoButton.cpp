/*
 * Links the undo button to the world's UndoHistory. In a frame's Update it refreshes the shade,
 * has the state before a swipe recorded, and then measures a press on the button itself. Tapped
 * and a long press both start an undo and hand over AfterUndo, which clears what the restored
 * scene still believes about the old press.
 */
#include "game/level/OnUndoButton.h"

#include "engine/World.h"
#include "game/board/RollController.h"
#include "game/hero/Controll.h"
#include "game/level/GameManager.h"
#include "game/level/HintGiver.h"
#include "game/level/UndoHistory.h"
#include "game/platform/ASSDK.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

constexpr const char* kShade = "shade";

GameManager* ManagerOf(const eng::World& world) {
  const eng::GameObject o = world.Find(names::kGameManager);
  return o ? o.Get<GameManager>() : nullptr;
}

Controll* HeroOf(const eng::World& world) {
  const eng::GameObject o = world.Find(names::kHero);
  return o ? o.Get<Controll>() : nullptr;
}

// numEnemy is both a count of enemies and a phase marker, so a value of 1 or more counts as play
// only if it is no phase.
bool Playing(const eng::World& world) {
  const GameManager* manager = ManagerOf(world);
  return manager && manager->numEnemy >= 1 && !GameManager::IsPhase(manager->numEnemy);
}

bool BarrelRolling(const eng::World& world) {
  for (const eng::GameObject& o : world.AllObjects()) {
    const auto* roll = o.Get<RollController>();
    if (roll && o.ActiveInHierarchy() && roll->Rolling()) return true;
  }
  return false;
}

}  // namespace

void OnUndoButton::Describe(eng::TypeInfo<OnUndoButton>& t) {
  t.Field("held", &OnUndoButton::held).Field("recorded", &OnUndoButton::recorded);
}

// Does not tell whether there is a step to take back; Update checks that separately.
bool OnUndoButton::Offered(const eng::World& world) {
  return Playing(world) && !world.RestorePending() && !world.Find(names::kExitMenuButton) &&
         Controll::ReadyToSteer(world) && !BarrelRolling(world);
}

// Static, and looks its objects up by name, so it does not depend on the button that asked for the
// undo.
void OnUndoButton::AfterUndo(eng::World& world) {
  if (GameManager* manager = ManagerOf(world)) manager->EndPress();
  if (Controll* hero = HeroOf(world)) hero->EndPress();
  if (const eng::GameObject o = world.Find(names::kHintGiver)) {
    if (auto* giver = o.Get<HintGiver>()) giver->Forget();
  }
  const eng::GameObject button = world.Find(names::kUndoButton);
  if (auto* undo = button ? button.Get<OnUndoButton>() : nullptr) {
    undo->held = 0;
    undo->recorded = false;
  }
  if (const ASSDK* sdk = ASSDK::Instance(world); sdk && !sdk->languageName.empty())
    sdk->changeLanguage.Raise(sdk->languageName);
}

void OnUndoButton::Start() { UndoHistory::Of(world()).Clear(); }

void OnUndoButton::OnDestroy() { UndoHistory::Of(world()).Clear(); }

void OnUndoButton::Update() {
  UndoHistory& history = UndoHistory::Of(world());
  // Read before this frame's recording, so a step recorded now counts from the next frame.
  const bool offered = history.Steps() > 0 && Offered(world());
  if (eng::GameObject shade = gameObject().FindChild(kShade)) shade.SetActive(!offered);
  // Stands before the early return because the press that begins a swipe need not be on this
  // button.
  RecordBeforeSwipe();
  const GameManager* manager = ManagerOf(world());
  if (!manager || manager->pressedButton != gameObject() || !GetInput().pointerHeld) {
    held = 0;
    return;
  }
  held += DeltaTime();
  if (held >= kHoldToStart && offered) {
    history.UndoAll(world(), [&w = world()] { AfterUndo(w); });
  }
}

void OnUndoButton::RecordBeforeSwipe() {
  if (!GetInput().pointerHeld) {
    recorded = false;
    return;
  }
  const Controll* hero = HeroOf(world());
  // The flag is set only once a state was recorded, so a press begun during a slide is recorded in
  // the first frame the hero is ready.
  if (recorded || !Playing(world()) || !Controll::ReadyToSteer(world()) || hero->DonntHit) return;
  UndoHistory::Of(world()).RecordBeforeSwipe(world());
  recorded = true;
}

void OnUndoButton::Tapped() {
  // The shade only shows the state; the tap itself must be checked here.
  if (!Offered(world())) return;
  UndoHistory::Of(world()).UndoLast(world(), [&w = world()] { AfterUndo(w); });
}

ROOKERY_BEHAVIOUR(OnUndoButton);

}  // namespace game
