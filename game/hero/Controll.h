#pragma once
// The hero's controller, on the object "Hero": turns the held press and the
// on-screen stick into a heading, has the arrow plan the slide while the press
// is held, slides the hero on release at `speed` units a second, and at the
// stop point resolves what the slide ended on (DoAfterSteps).
#include <cstdint>
#include <vector>

#include "engine/Routine.h"
#include "engine/TypeInfo.h"

namespace game {

template <class T>
struct PortalJump;

class Controll : public eng::BehaviourOf<Controll> {
 public:
  static constexpr const char* kTypeName = "Controll";
  static void Describe(eng::TypeInfo<Controll>& t);

  // Slide clock values (see Update).
  static constexpr float kSteering = 0.01f;
  static constexpr float kSliding = -10.3f;
  static constexpr float kFinished = 0.3f;

  int32_t level = 0;                   // the hero's strength
  bool deadStep = false;               // plan: the slide loses the level
  eng::GameObject OnHeroArrow;         // the arrow, found as "OnHeroArrow"
  eng::GameObject Canvass;             // the overlay with the stick, hidden during a slide
  eng::Vec3 movePos{0};                // plan: the stop point
  bool doArrow = false;                // the stick chose a heading on this frame
  bool doArrow2 = false;               // a plan is ready and a release starts the slide
  float moveTimer = 0;                 // slide state clock
  float oldRotY = 0;                   // heading of the plan a release starts
  eng::GameObject targetWay;           // plan: the piece the slide acts on
  eng::Vec3 startMarker{0};            // where the slide started
  float speed = 90;                    // world units per second
  double startTime = 0;                // game time when the slide started
  float journeyLength = 0;             // distance from startMarker to movePos
  bool DonntHit = false;               // press guard: while true a held press does not steer
  float OldRotY = 0;                   // the last heading the stick chose
  bool IsAuto = false;                 // start an automatic slide on the next step
  std::vector<eng::GameObject> skins;  // skin k is entry k - 1
  // Portal routines (the hero's and the barrels') running now. While above 0
  // the level manager's releases leave DonntHit alone, so nothing steers the
  // hero during a jump.
  int32_t portalRoutines = 0;
  // Swipes the player (or the hint, for him) started in this try; the slide
  // on from a portal is part of the swipe before it.
  int32_t swipes = 0;

  void Start() override;
  void Update() override;

  // Whether the level's hero stands ready for a swipe: enabled, no slide,
  // no portal jump and no slide after one to come.
  static bool ReadyToSteer(const eng::World& world);
  // The press under way is over: no plan for a release to start, the arrow
  // parked, steering free (an undo put the scene back as it stood while a
  // press was held).
  void EndPress();

  // Reports the lost level: the message "Defeat" to "GameManager".
  void Defeat();

  // The hint's use of the arrow: shows the plan of a swipe along `heading` as
  // aiming shows it, or plays that swipe as a release would.
  void ShowPlan(float heading);
  void PlaySwipe(float heading);
  // Standing still on his cell, steerable: no slide, no portal jump pending.
  bool AtRest() const;
  // A guard walks on this board: the moment of a swipe matters.
  bool Guarded() const { return guarded_; }

 private:
  void Steer();
  void Release();
  void StartSlide();
  // A swipe started: counted, and kept by the undo history.
  void Swiped();
  void Slide();
  void ArrivalCheck();
  void PressGuard();
  void AutoMove();
  void PlanAlong(float heading);
  void DoAfterSteps();
  void ActOnTarget(eng::GameObject target);
  // The portal jump: shrink, move to "DeliveryOut", grow, slide on.
  void DeliveryIn();
  friend struct PortalJump<Controll>;
  Controll* PortalHero() { return this; }
  void EnterPortal() {}
  void SetScale(float a);
  void ArriveAtExit(const eng::Vec3& exit);
  void LeftPortal() { IsAuto = true; }

  // For the replay's waits: whether a guard walks here, and since when the
  // hero has stood ready.
  bool guarded_ = false;
  double restingSince_ = 0;
};

}  // namespace game
