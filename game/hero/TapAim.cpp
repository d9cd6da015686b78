/*
 * Turns taps and arrow buttons into headings, and headings into a plan or a swipe of the knight.
 * ReadTap and Arrow only store a choice in asked_; Update hands it to Answer one frame later,
 * which shows the plan, takes it back, or stores the swipe in sending_ for the frame after. A
 * first tap read in frame 10 thus shows its plan in 11; a confirming tap read in 20 is recorded
 * for undo in 21 and slides in 22.
 */
#include "game/hero/TapAim.h"

#include <cmath>
#include <string>

#include "engine/World.h"
#include "game/board/PieceRules.h"
#include "game/hero/Controll.h"
#include "game/level/GameManager.h"
#include "game/level/UndoHistory.h"
#include "game/menus/AccessSettings.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

// The arrow buttons, children of "aimArrows", and the heading each sends.
const struct {
  const char* name;
  float heading;
} kArrows[] = {{"b_aimUp", 0}, {"b_aimRight", 90}, {"b_aimDown", 180}, {"b_aimLeft", 270}};

bool Steers(const eng::Input& input) {
  return std::fabs(input.Axis("Horizontal")) > 0.5f || std::fabs(input.Axis("Vertical")) > 0.5f;
}

}  // namespace

void TapAim::Describe(eng::TypeInfo<TapAim>& t) { t.Method("Arrow", &TapAim::Arrow); }

// A point is in line when it is under half a cell off on one axis and at least half a cell off on
// the other. With offsets in cells, (0.3, 2) gives 0 and (-1, 0.2) gives 270, while (1, 1) and
// (0.2, 0.3) give nothing.
std::optional<float> TapAim::HeadingTo(eng::Vec3 hero, eng::Vec3 point) {
  const eng::Vec3 d = point - hero;
  const float half = kCellSize / 2;
  if (std::fabs(d.x) < half && std::fabs(d.z) >= half) return d.z > 0 ? 0.0f : 180.0f;
  if (std::fabs(d.z) < half && std::fabs(d.x) >= half) return d.x > 0 ? 90.0f : 270.0f;
  return std::nullopt;
}

void TapAim::Update() {
  ShowArrows();
  ReadTap();
  const uint64_t frame = world().FrameCount();
  if (sending_ && frame > sendAfterFrame_) {
    // Only the very next frame may send; a later one, or a knight no longer ready, drops the
    // swipe.
    Controll* hero = frame == sendAfterFrame_ + 1 ? ReadyHero() : nullptr;
    if (hero) hero->PlaySwipe(*sending_);
    sending_.reset();
  }
  if (asked_ && frame > askedInFrame_) {
    Controll* hero = frame == askedInFrame_ + 1 ? ReadyHero() : nullptr;
    if (hero) Answer(*hero, *asked_);
    asked_.reset();
  }
  // Taken last, so that a press read in the next frame still learns what was on show before it.
  shownBefore_ = PlanOnShow();
}

void TapAim::ShowArrows() {
  const bool shown =
      AccessSettings::Read(world().Prefs()).arrowButtons && world().Find(names::kHero);
  for (const auto& arrow : kArrows) {
    if (eng::GameObject button = gameObject().FindChild(arrow.name)) button.SetActive(shown);
  }
}

void TapAim::ReadTap() {
  const eng::Input& input = GetInput();
  if (input.pointerDown) {
    pressedAt_ = input.pointer;
    pressCounts_ = !OverButton(input.pointer);
    shownAtPress_ = shownBefore_;
  }
  if (input.pointerHeld && Steers(input)) pressCounts_ = false;
  if (!input.pointerUp || !pressCounts_) return;
  pressCounts_ = false;
  // On a screen 1000 wide the pointer may end up to 30 from where it went down.
  if (glm::distance(input.pointer, pressedAt_) > kTapSlop * input.screenSize.x) return;
  const eng::GameObject hero = world().Find(names::kHero);
  const std::optional<eng::Vec3> cell = hero ? CellUnder(input.pointer) : std::nullopt;
  // Both branches give an inner optional, so asked_ is filled even when no heading is found, and
  // Answer can take the plan back.
  asked_ = cell ? HeadingTo(hero.Position(), *cell) : std::nullopt;
  askedInFrame_ = world().FrameCount();
}

void TapAim::Arrow(eng::GameObject button) {
  for (const auto& arrow : kArrows) {
    if (!button || button.Name() != arrow.name) continue;
    asked_ = std::optional<float>(arrow.heading);
    askedInFrame_ = world().FrameCount();
  }
}

std::optional<eng::Vec3> TapAim::CellUnder(eng::Vec2 pointer) const {
  const std::optional<eng::Ray> ray = world().ScreenPointToRay(pointer);
  if (!ray) return std::nullopt;
  // A piece or a floor block stands on its cell's centre; elsewhere (a pit,
  // beside the board) the floor's plane says where the tap points.
  if (const auto hit = world().Raycast(*ray, 1000)) return hit->object.Position();
  // A ray that is level or climbs never meets the floor, and the division below needs a y clearly
  // under zero.
  if (ray->direction.y > -1e-4f) return std::nullopt;
  // From height 20 with direction y -0.5 the factor is 40, which brings the point to y 0.
  return ray->origin + ray->direction * (-ray->origin.y / ray->direction.y);
}

bool TapAim::OverButton(eng::Vec2 pointer) const {
  const std::optional<eng::Ray> ray = world().ScreenPointToRay(pointer);
  const auto hit = ray ? world().Raycast(*ray, 1000) : std::nullopt;
  // The ray may hit a part of a button, so its parents are asked too.
  for (eng::GameObject o = hit ? hit->object : eng::GameObject(); o; o = o.Parent()) {
    if (o.HasButton() || o.Tag() == tags::kButton) return true;
  }
  return false;
}

Controll* TapAim::ReadyHero() const {
  const GameManager* manager = world().FindObjectOfType<GameManager>();
  // Once the enemies are gone or the count holds a phase, no heading is answered.
  if (!manager || manager->numEnemy < 1 || GameManager::IsPhase(manager->numEnemy)) return nullptr;
  eng::GameObject hero = world().Find(names::kHero);
  Controll* controll = hero ? hero.Get<Controll>() : nullptr;
  return controll && controll->AtRest() ? controll : nullptr;
}

bool TapAim::PlanOnShow() const {
  const eng::GameObject hero = world().Find(names::kHero);
  const Controll* controll = hero ? hero.Get<Controll>() : nullptr;
  // aimed_ alone proves nothing: the arrow must still have that heading and stand on the knight.
  return aimed_ && controll && controll->OnHeroArrow && controll->oldRotY == *aimed_ &&
         glm::distance(controll->OnHeroArrow.Position(), hero.Position()) < 0.01f;
}

void TapAim::Answer(Controll& hero, std::optional<float> heading) {
  if (!heading) {
    // A tap in no line takes a plan on show back.
    if (PlanOnShow()) hero.EndPress();
    aimed_.reset();
    return;
  }
  // ReadTap notes shownAtPress_ for presses on buttons too, so a second click of the same arrow
  // also sends.
  if (shownAtPress_ && aimed_ == heading) {
    UndoHistory::Of(world()).RecordBeforeSwipe(world());
    sending_ = heading;
    sendAfterFrame_ = world().FrameCount();
    aimed_.reset();
    return;
  }
  hero.ShowPlan(*heading);
  // On show, not armed: a release (of a button's press) starts no slide.
  hero.doArrow2 = false;
  aimed_ = heading;
}

ROOKERY_BEHAVIOUR(TapAim);

}  // namespace game
