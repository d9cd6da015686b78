#pragma once
// The portal jump, one routine for every piece that slides into the portal
// (the hero, a barrel): shrink to nothing in hundredths, move to the exit
// "DeliveryOut", grow back, go on. Every wait is 0.005 s. While a jump runs
// the hero cannot steer. The piece `T` says what arriving at the exit and
// leaving the portal mean for it.
#include "engine/Failure.h"
#include "engine/World.h"
#include "game/hero/Controll.h"
#include "game/scene/SceneNames.h"

namespace game {

inline void TakeSteering(Controll* hero) {
  if (!hero) return;
  hero->DonntHit = true;
  ++hero->portalRoutines;
}

inline void GiveSteeringBack(Controll* hero) {
  if (!hero) return;
  hero->DonntHit = false;
  --hero->portalRoutines;
}

template <class T>
struct PortalJump {
  using Owner = T;
  static constexpr float kWait = 0.005f;

  eng::BehaviourRef<Controll> hero;
  float scale = 100;  // hundredths of full size
  int stage = 0;

  eng::RoutineStep Step(T& self) {
    switch (stage) {
      case 0:
        hero = eng::BehaviourRef<Controll>(self.PortalHero());
        TakeSteering(hero.Get());
        self.EnterPortal();
        self.SetScale(scale);
        stage = 1;
        return eng::Wait(kWait);
      case 1:
        scale -= 1;
        if (scale >= 0) {
          self.SetScale(scale);
          return eng::Wait(kWait);
        }
        self.ArriveAtExit(ExitOf(self.world()));
        scale = 0;
        self.SetScale(scale);
        stage = 2;
        return eng::Wait(kWait);
      default:
        scale += 1;
        if (scale <= 100) {
          self.SetScale(scale);
          return eng::Wait(kWait);
        }
        self.LeftPortal();
        GiveSteeringBack(hero.Get());
        return eng::Done();
    }
  }

  // Local coordinates used as world ones: layouts keep both in agreement.
  static eng::Vec3 ExitOf(const eng::World& world) {
    return eng::Require(world.Find(names::kDeliveryOut), "object 'DeliveryOut'").LocalPosition();
  }
};

}  // namespace game
