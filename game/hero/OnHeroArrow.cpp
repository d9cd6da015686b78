/*
 * Plans one slide for the hero by probing the cells ahead of the arrow, one marker at a time.
 * BuildPlanes clears the old plan, walks outward until a cell's rule stops the slide, and has
 * MarkStop or CheckKill record the target, the loss and the indicator. The result goes straight
 * into the hero's Controll, which uses it on release and on arrival.
 */
#include "game/hero/OnHeroArrow.h"

#include <string>

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/board/OnEnemy.h"
#include "game/board/PieceRules.h"
#include "game/hero/Controll.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

eng::Vec3 OnFloor(const eng::Vec3& p) { return {p.x, 0, p.z}; }

}  // namespace

void OnHeroArrow::Describe(eng::TypeInfo<OnHeroArrow>& t) {
  t.Field("sky", &OnHeroArrow::sky)
      .Field("notkill", &OnHeroArrow::notkill)
      .Field("kill", &OnHeroArrow::kill)
      .Field("Hero", &OnHeroArrow::Hero);
}

void OnHeroArrow::Start() {
  sky = Find(names::kSky);
  notkill = Find(names::kNotKill);
  kill = Find(names::kKill);
  Hero = Find(names::kHero);
  gameObject().SetPosition({0, 999, 0});
}

void OnHeroArrow::BuildPlanes() {
  for (eng::GameObject indicator : {sky, notkill, kill}) {
    eng::Require(indicator, "stop indicator").Translate({0, 999, 0});
  }
  Controll& hero =
      *eng::Require(eng::Require(Hero, "object 'Hero'").Get<Controll>(), "Controll on 'Hero'");
  hero.targetWay = {};
  hero.deadStep = false;
  bool stopped = false;
  const eng::Vec3 parked{0, kMarkerY, kParkedZ};
  for (int n = 1; n <= kMarkers; ++n) {
    eng::GameObject marker = RequireObject(std::to_string(n));
    if (stopped) {
      marker.SetLocalPosition(parked);
      continue;
    }
    const eng::Vec3 shown{0, kMarkerY, kCell * static_cast<float>(n)};
    // The marker is moved first because the probe starts above its world position and follows its
    // forward axis.
    marker.SetLocalPosition(shown);
    const eng::Vec3 origin = marker.Position() + eng::Vec3(0, kProbeHeight, 0);
    const auto hit = world().Raycast({origin, glm::normalize(marker.Forward())});
    const eng::Vec3 here = OnFloor(marker.Position());
    // Marker n - 1 is still in place, since parking begins at the stopping cell. A Stop::Before
    // rule met at n = 3 gives marker "2", and at n = 1 marker "0", the hero's own cell.
    auto before = [&] { return OnFloor(RequireObject(std::to_string(n - 1)).Position()); };
    // No collider under the cell is the hole's rule; a tag not in the table is floor.
    const PieceRule* rule = hit ? RuleOfTag(hit->object.Tag()) : &RuleOf(PieceKind::Hole);
    stopped = rule != nullptr;
    if (rule) {
      hero.movePos = rule->hero == Stop::Before ? before() : here;
      MarkStop(*rule, hit ? hit->object : eng::GameObject{}, marker);
    }
    // Parked only after MarkStop, which reads the marker's position to place the indicator there.
    if (stopped) marker.SetLocalPosition(parked);
  }
  // Nothing within reach stops the slide: the hero stays on his own cell
  // (marker "0") instead of sliding to a stop point of an earlier plan.
  if (!stopped) hero.movePos = OnFloor(RequireObject("0").Position());
}

void OnHeroArrow::MarkStop(const PieceRule& rule, eng::GameObject piece, eng::GameObject marker) {
  const eng::Vec3 Pos = marker.LocalPosition();
  // CheckKill sets target, loss and indicator itself, so the rule's heroTarget and heroLoses are
  // not read in this case.
  if (rule.indicator == Indicator::ByStrength) return CheckKill(piece, Pos);
  Controll& hero = *Hero.Get<Controll>();
  if (rule.heroTarget) hero.targetWay = piece;
  if (rule.heroLoses) hero.deadStep = true;
  // "sky" may stand anywhere in the hierarchy: it goes by world position.
  if (rule.indicator == Indicator::Sky) sky.SetPosition(marker.Position());
  if (rule.indicator == Indicator::Kill) kill.SetLocalPosition(Pos);
  if (rule.indicator == Indicator::NotKill) notkill.SetLocalPosition(Pos);
}

void OnHeroArrow::CheckKill(eng::GameObject hit, const eng::Vec3& Pos) {
  Controll& hero = *Hero.Get<Controll>();
  hero.targetWay = hit;
  const OnEnemy& enemy = *eng::Require(hit.Get<OnEnemy>(), "OnEnemy on '" + hit.Path() + "'");
  // A tie goes to the hero: level 3 beats an enemy of 3, level 2 loses to it. The target is set
  // either way, so the arrival plays the fight even when it is lost.
  if (hero.level < enemy.level) {
    hero.deadStep = true;
    notkill.SetLocalPosition(Pos);
  } else {
    kill.SetLocalPosition(Pos);
  }
}

ROOKERY_BEHAVIOUR(OnHeroArrow);

}  // namespace game
