#include "game/board/RollController.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/Failure.h"
#include "engine/World.h"
#include "game/board/OnEnemy.h"
#include "game/board/OnLever.h"
#include "game/board/PieceRules.h"
#include "game/board/PortalJump.h"
#include "game/board/PrincessController.h"
#include "game/hero/Controll.h"
#include "game/scene/SceneNames.h"

namespace game {
namespace {

constexpr float kProbeRise = 10;
const eng::Vec3 kParked{0, 0.1f, 999};

eng::Vec3 AtHeight(const eng::Vec3& p, float y) { return {p.x, y, p.z}; }

}  // namespace

void RollController::Describe(eng::TypeInfo<RollController>& t) {
  t.Field("IsFall", &RollController::IsFall).Field("MoveVector3", &RollController::MoveVector3);
}

void RollController::Start() {
  IsFall = false;
  MoveVector3 = gameObject().Position();
}

void RollController::Update() {
  if (IsFall) {
    KeepFallenPose();
  } else {
    Roll();
  }
}

bool RollController::Rolling() const {
  if (IsFall) return false;
  return glm::distance(gameObject().Position(), MoveVector3) > 1e-3f || MoveVector3.y <= kPitHeight;
}

void RollController::Roll() {
  eng::GameObject self = gameObject();
  const eng::Vec3 p = eng::MoveTowards(self.Position(), MoveVector3, kSpeed * DeltaTime());
  self.SetPosition(p);
  eng::GameObject model = eng::Require(self.Child(0), "child 0 of '" + self.Path() + "'");
  model.AnimationComponent().enabled = glm::distance(p, MoveVector3) >= 1e-5f;
  if (p.y <= kPitHeight) IsFall = true;
}

void RollController::KeepFallenPose() {
  // The barrel now fills the pit: a floor that probes pass over.
  eng::GameObject self = gameObject();
  self.SetTag(tags::kUntagged);
  for (eng::BoxCollider& c : self.Colliders()) c.center = {0, 2.5f, 0};
  const eng::Vec3 local = self.LocalPosition();
  self.SetLocalPosition({local.x, -5, local.z});
  eng::GameObject model = eng::Require(self.Child(0), "child 0 of '" + self.Path() + "'");
  model.SetLocalPosition({0, 0, 0});
  model.SetLocalEulerAngles({-90, 0, 0});
}

void RollController::TestTerrain() {
  // Borrows the hero's arrow: it stands on the barrel, turned the way of the push.
  eng::GameObject arrow = RequireObject(names::kArrow);
  const eng::Vec3 remembered = arrow.Position();
  arrow.SetPosition(gameObject().Position());
  rescue = {};
  bool stopped = false;
  for (int i = 1; i <= kProbes; ++i) {
    eng::GameObject marker = RequireObject(std::to_string(i));
    if (stopped) {
      marker.SetLocalPosition(kParked);
      continue;
    }
    marker.SetLocalPosition({0, 0.1f, kCellSize * static_cast<float>(i)});
    stopped = PlanCell(i, marker);
  }
  arrow.SetPosition(remembered);
}

bool RollController::PlanCell(int i, eng::GameObject marker) {
  const eng::Ray probe{marker.Position() + eng::Vec3(0, kProbeRise, 0),
                       glm::normalize(marker.Forward())};
  const auto hit = world().Raycast(probe);
  // No collider under the cell is the hole's rule; a tag not in the table is floor.
  const PieceRule* rule = hit ? RuleOfTag(hit->object.Tag()) : &RuleOf(PieceKind::Hole);
  if (!rule || rule->barrel == Stop::Pass) return false;
  if (rule->barrel == Stop::Fall) {
    MoveVector3 = AtHeight(marker.Position(), kPitHeight);
  } else if (rule->barrel == Stop::Here) {
    MoveVector3 = AtHeight(marker.Position(), kHeight);
  } else {
    MoveVector3 = AtHeight(RequireObject(std::to_string(i - 1)).Position(), kHeight);
    if (rule->contact == Contact::SavePrincess) rescue = hit->object;
  }
  marker.SetLocalPosition(kParked);
  return true;
}

void RollController::OnTriggerEnter(eng::GameObject other) {
  const PieceRule* rule = RuleOfTag(other.Tag());
  const std::string what = " on '" + other.Path() + "'";
  switch (rule ? rule->contact : Contact::None) {
    case Contact::Kill:
      eng::Require(other.Get<OnEnemy>(), "behaviour OnEnemy" + what)->Kill();
      break;
    case Contact::Sink:
      world().Destroy(other);
      world().Destroy(gameObject());
      break;
    case Contact::EnterPortal:
      DeliveryIn();
      break;
    case Contact::ThrowLever:
      if (auto* lever = other.Get<OnLever>()) lever->DoLever();
      break;
    case Contact::SavePrincess:
      // Her triggers reach every cell beside her: only the barrel whose roll
      // stops in front of her, the way it rolls, saves her; one that passes by
      // on the next lane, or stops beside her, does not.
      if (other == rescue) {
        eng::Require(other.Get<PrincessController>(), "behaviour PrincessController" + what)
            ->SavePrincess();
      }
      break;
    case Contact::None:
      break;
  }
}

void RollController::DeliveryIn() { StartRoutine(PortalJump<RollController>{}); }

void RollController::OnDestroy() {
  // A barrel removed inside the portal gives the hero his steering back.
  if (!inPortal) return;
  inPortal = false;
  GiveSteeringBack(PortalHero());
}

void RollController::SetScale(float hundredths) {
  const float s = hundredths / 100;
  gameObject().SetLocalScale({s, s, s});
}

Controll* RollController::PortalHero() const { return world().FindObjectOfType<Controll>(); }

void RollController::EnterPortal() { inPortal = true; }

void RollController::ArriveAtExit(const eng::Vec3& exit) {
  MoveVector3 = AtHeight(exit, kHeight);
  gameObject().SetLocalPosition(MoveVector3);
}

// The barrel rolls on the way it was pushed, which its own turn keeps (the
// push set it): the arrow may point elsewhere by now, after a slide of the
// hero's that was steered while the barrel rolled into the portal.
void RollController::LeftPortal() {
  eng::GameObject arrow = RequireObject(names::kArrow);
  const eng::Quat heading = arrow.Rotation();
  arrow.SetRotation(gameObject().Rotation());
  TestTerrain();
  arrow.SetRotation(heading);
  inPortal = false;
}

ROOKERY_BEHAVIOUR(RollController);

}  // namespace game
