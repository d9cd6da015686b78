/*
 * Runs the hero's turn as a small state machine that Update steps once a frame. A held press makes
 * Steer plan through the arrow; the release makes StartSlide set the clock, Slide moves the hero,
 * and ArrivalCheck snaps him to movePos and lets DoAfterSteps act on targetWay and deadStep. The
 * shared state is moveTimer: above 0 he can be steered, below 0 he slides. A hidden Canvass marks
 * a slide whose arrival has not been handled yet. A portal jump ends by setting IsAuto, which
 * AutoMove turns into one more slide.
 */
#include "game/hero/Controll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/board/OnLever.h"
#include "game/board/PieceRules.h"
#include "game/board/PortalJump.h"
#include "game/board/PrincessController.h"
#include "game/board/RollController.h"
#include "game/hero/OnHeroArrow.h"
#include "game/level/GameManager.h"
#include "game/level/OnSystemObject.h"
#include "game/level/SavedKeys.h"
#include "game/level/UndoHistory.h"
#include "game/localisation/Narration.h"
#include "game/scene/SceneNames.h"
#include "game/scene/SceneServices.h"

namespace game {
namespace {

const eng::Vec3 kParkedArrow{0, 999, 0};

void PlaySoundOf(const eng::World& world, const char* name) {
  eng::Require(world.Find(name), "object '" + std::string(name) + "'").PlaySound();
}

}  // namespace

void Controll::Describe(eng::TypeInfo<Controll>& t) {
  t.Field("level", &Controll::level)
      .Field("deadStep", &Controll::deadStep)
      .Field("OnHeroArrow", &Controll::OnHeroArrow)
      .Field("Canvass", &Controll::Canvass)
      .Field("movePos", &Controll::movePos)
      .Field("doArrow", &Controll::doArrow)
      .Field("doArrow2", &Controll::doArrow2)
      .Field("moveTimer", &Controll::moveTimer)
      .Field("oldRotY", &Controll::oldRotY)
      .Field("targetWay", &Controll::targetWay)
      .Field("startMarker", &Controll::startMarker)
      .Field("speed", &Controll::speed)
      .Field("startTime", &Controll::startTime)
      .Field("journeyLength", &Controll::journeyLength)
      .Field("DonntHit", &Controll::DonntHit)
      .Field("OldRotY", &Controll::OldRotY)
      .Field("IsAuto", &Controll::IsAuto)
      .Field("skins", &Controll::skins)
      .Field("portalRoutines", &Controll::portalRoutines)
      .Field("swipes", &Controll::swipes);
}

// ---------------------------------------------------------------- scene start

void Controll::Start() {
  world().Destroy(RequireObject(names::kPreviewSkin));
  for (eng::GameObject o : world().AllObjects()) {
    guarded_ = guarded_ || o.Tag() == RuleOf(PieceKind::Guard).tag;
  }
  // Skin numbers count from 1; a number outside the list wears the first skin.
  if (!skins.empty()) {
    const int number = world().Prefs().GetInt(keys::kCurSkin);
    const bool valid = number >= 1 && number <= static_cast<int>(skins.size());
    eng::GameObject templ = eng::Require(skins[valid ? number - 1 : 0], "hero skin template");
    eng::GameObject hero = gameObject();
    eng::GameObject skin = world().Spawn(templ, hero.Position(), hero.Rotation());
    skin.SetParent(hero, true);
    skin.SetLocalScale({3, 3, 3});
    skin.SetName(names::kSkinHero);
  }
  OnHeroArrow = RequireObject(names::kArrow);
  Canvass = RequireObject(names::kCanvas);
  SystemObjectOf(world()).SetStarsOnPlayer(gameObject(), level);
  IsAuto = false;
  DonntHit = false;
}

// ---------------------------------------------------------------- every frame

void Controll::Update() {
  // Moves along with the time until he is at rest, then stands still, so that Swiped can subtract
  // it. Tested before Release, which may end the rest in this same frame.
  if (!AtRest()) restingSince_ = Time();
  moveTimer += DeltaTime();
  Steer();
  Release();
  Slide();
  PressGuard();
  AutoMove();
}

void Controll::Steer() {
  if (!GetInput().pointerHeld || moveTimer <= 0 || DonntHit) return;
  doArrow = false;
  OnHeroArrow.SetPosition(kParkedArrow);
  // Each passing test overrides the ones before: a diagonal push takes the
  // horizontal heading, and 0.5 exactly chooses nothing.
  const struct {
    const char* axis;
    float sign;
    float heading;
  } tests[] = {
      {"Vertical", 1, 0}, {"Vertical", -1, 180}, {"Horizontal", 1, 90}, {"Horizontal", -1, 270}};
  float h = 0;
  for (const auto& test : tests) {
    if (GetInput().Axis(test.axis) * test.sign > 0.5f) {
      h = OldRotY = test.heading;
      doArrow = true;
    }
  }
  if (doArrow) {
    PlanAlong(h);
  } else {
    // Letting the stick go back to the centre while still pressing drops the plan, so a release
    // then starts no slide.
    doArrow2 = false;
  }
  moveTimer = kSteering;
}

void Controll::PlanAlong(float heading) {
  oldRotY = heading;
  doArrow2 = true;
  OnHeroArrow.SetPosition(gameObject().Position());
  OnHeroArrow.SetEulerAngles({0, heading, 0});
  gameObject().SetRotation(OnHeroArrow.Rotation());
  eng::Require(OnHeroArrow.Get<game::OnHeroArrow>(), "OnHeroArrow on the arrow")->BuildPlanes();
}

void Controll::Release() {
  if (!GetInput().pointerUp || moveTimer <= 0) return;
  const bool swipe = doArrow2;
  StartSlide();
  // Swiped comes second because it reads the journeyLength that StartSlide works out.
  if (swipe) Swiped();
}

void Controll::Swiped() {
  ++swipes;
  // A swipe that neither moves the hero nor acts on anything leaves nothing
  // to take back. The wait before it counts only where a guard walks.
  if (journeyLength > 0.01f || targetWay || deadStep) {
    // Counted in sixtieths of a second: half a second of rest gives 0.5 * 60 = 30, before the
    // clamp to kMostReplayWait.
    const int wait = guarded_ ? static_cast<int>(std::lround((Time() - restingSince_) * 60)) : 0;
    const auto swipe = ReplaySwipe::Along(OldRotY, std::clamp(wait, 0, kMostReplayWait));
    UndoHistory::Of(world()).SwipeStarted(swipe.value_or(ReplaySwipe{}));
  }
}

// Looks the hero up by name, so the answer is false on a board without him. The clock must be
// above 0, as Steer and Release demand; AtRest also accepts exactly 0, but wants the overlay
// showing.
bool Controll::ReadyToSteer(const eng::World& world) {
  const eng::GameObject o = world.Find(names::kHero);
  const Controll* hero = o ? o.Get<Controll>() : nullptr;
  return hero && hero->enabled && hero->moveTimer > 0 && !hero->IsAuto && hero->portalRoutines == 0;
}

void Controll::EndPress() {
  doArrow = doArrow2 = false;
  DonntHit = false;
  if (OnHeroArrow) OnHeroArrow.SetPosition(kParkedArrow);
}

void Controll::StartSlide() {
  OnHeroArrow.SetPosition(kParkedArrow);
  startTime = Time();
  startMarker = gameObject().Position();
  journeyLength = glm::distance(startMarker, movePos);
  // Without a plan only the start values above are refreshed: the clock, the overlay and the
  // hero's rotation stay as they are.
  if (!doArrow2) return;
  PlaySoundOf(world(), names::kSoundSlide);
  gameObject().SetEulerAngles({0, oldRotY, 0});
  moveTimer = kSliding;
  Canvass.SetActive(false);
}

void Controll::Slide() {
  if (moveTimer >= 0) {
    // Catches a slide still unfinished when the clock has climbed from -10.3 past 0.2, about 10.5
    // s after its start.
    if (moveTimer > 0.2f) ArrivalCheck();
    return;
  }
  // A slide of length zero finishes on the first frame after its start.
  const float elapsed = static_cast<float>(Time() - startTime);
  // For 45 units at speed 90, f is elapsed * 2, so it passes 0.9 after 0.45 s and ArrivalCheck
  // covers the last stretch in one jump. The length is tested first to avoid dividing by zero.
  const float f = journeyLength > 0 ? elapsed * speed / journeyLength : (elapsed > 0 ? 1.0f : 0);
  if (journeyLength > 0.01f) gameObject().SetPosition(eng::LerpClamped(startMarker, movePos, f));
  if (f > 0.9f) {
    moveTimer = kFinished;
    ArrivalCheck();
  }
}

void Controll::ArrivalCheck() {
  // An overlay that is showing means no arrival is pending, so a slide is resolved once even
  // though Slide may call this on many frames.
  if (Canvass.ActiveSelf()) return;
  gameObject().SetPosition(movePos);
  doArrow2 = false;
  Canvass.SetActive(true);
  DoAfterSteps();
}

void Controll::PressGuard() {
  const eng::Input& input = GetInput();
  if (!input.pointerDown) return;
  const auto ray = world().ScreenPointToRay(input.pointer);
  if (!ray) return;
  const auto hit = world().Raycast(*ray, 1000);
  if (!hit || hit->object.Tag() == tags::kButton) return;
  // This is the manager's own DonntHit, not the hero's field of that name.
  if (auto* manager = world().FindObjectOfType<GameManager>()) manager->DonntHit = true;
}

// Clears the request first, so that it yields one slide, and does not call Swiped: the slide on
// from a portal adds no swipe and no undo entry.
void Controll::AutoMove() {
  if (!IsAuto) return;
  IsAuto = false;
  doArrow = true;
  PlanAlong(OldRotY);
  StartSlide();
  Slide();
}

void Controll::ShowPlan(float heading) {
  OldRotY = heading;
  PlanAlong(heading);
}

// Checks neither the pointer nor the clock, unlike Release, so the hero must already stand ready
// when this is called.
void Controll::PlaySwipe(float heading) {
  ShowPlan(heading);
  StartSlide();
  Swiped();
}

bool Controll::AtRest() const {
  return enabled && moveTimer >= 0 && portalRoutines == 0 && !IsAuto && Canvass.ActiveSelf();
}

// ---------------------------------------------------------------- arrival

void Controll::Defeat() { RequireObject(names::kGameManager).SendMessage(messages::kDefeat); }

void Controll::DoAfterSteps() {
  // An arrival frees the steering, but not while a portal jump runs: a barrel
  // pushed into the portal holds it until it has grown back, even when the
  // hero's next slide ends meanwhile.
  DonntHit = portalRoutines > 0;
  if (!targetWay) {
    PlaySoundOf(world(), names::kSoundSplash);
    if (deadStep)
      SystemObjectOf(world()).DoEffect(OnSystemObject::kFall,
                                       gameObject().Position() - eng::Vec3(0, 5, 0));
  } else {
    ActOnTarget(targetWay);
  }
  // Comes last and covers both kinds of lost slide: one that ends with no target, and a fight
  // against a stronger enemy, where ActOnTarget shows the hit effects but sends no kill message.
  if (deadStep) Defeat();
}

void Controll::ActOnTarget(eng::GameObject target) {
  const PieceRule* rule = RuleOfTag(target.Tag());
  OnSystemObject& effects = SystemObjectOf(world());
  switch (rule ? rule->arrival : Arrival::None) {
    case Arrival::Fight:
      effects.DoEffect(OnSystemObject::kEnemyHit1, target.Position());
      effects.DoEffect(OnSystemObject::kEnemyHit2, target.Position());
      if (!deadStep) {
        PlaySoundOf(world(), names::kSoundHit);
        target.SendMessage(messages::kKill);
      }
      break;
    case Arrival::TakeSword:
      ++level;
      world().Destroy(target);
      PlaySoundOf(world(), names::kSoundWeapon);
      effects.SetStarsOnPlayer(gameObject(), level);
      effects.DoEffect(OnSystemObject::kSword, gameObject().Position());
      Announce(world(), Said(world(), "saySword", {std::to_string(level)}));
      break;
    case Arrival::ThrowLever:
      PlaySoundOf(world(), names::kSoundLever);
      Announce(world(), Said(world(), "sayLever"));
      if (auto* lever = target.Get<OnLever>()) lever->DoLever();
      break;
    case Arrival::PushBarrel:
      // TestTerrain plans along the arrow's rotation. That is still the heading of this slide,
      // since parking the arrow moves it without turning it.
      eng::Require(target.Get<RollController>(), "RollController on '" + target.Path() + "'")
          ->TestTerrain();
      // The barrel keeps the push heading as its own turn; RollController::LeftPortal copies it to
      // the arrow to plan the roll on from the exit.
      target.SetRotation(gameObject().Rotation());
      break;
    case Arrival::EnterPortal:
      DeliveryIn();
      break;
    case Arrival::SavePrincess:
      eng::Require(target.Get<PrincessController>(),
                   "PrincessController on '" + target.Path() + "'")
          ->SavePrincess();
      break;
    case Arrival::None:
      break;
  }
}

// ---------------------------------------------------------------- portal jump

void Controll::SetScale(float a) { gameObject().SetLocalScale(eng::Vec3(a / 100)); }

// The slide after the jump is not started here: LeftPortal sets IsAuto, and AutoMove then plans
// from the exit along OldRotY.
void Controll::DeliveryIn() { StartRoutine(PortalJump<Controll>{}); }

void Controll::ArriveAtExit(const eng::Vec3& exit) {
  gameObject().SetLocalPosition({exit.x, 0, exit.z});
}

ROOKERY_BEHAVIOUR(Controll);

}  // namespace game
