#pragma once
// The red barrel (tag "Roll"). A push plans its roll over the board with the
// hero's arrow and markers; it then rolls on its own, kills enemies of any
// level, throws levers, rescues the princess, goes through the portal, and
// fills a pit it falls into so that the hero can cross it.
#include "engine/TypeInfo.h"

namespace game {

class Controll;
template <class T>
struct PortalJump;

class RollController : public eng::BehaviourOf<RollController> {
 public:
  static constexpr const char* kTypeName = "RollController";
  static void Describe(eng::TypeInfo<RollController>& t);

  // Rolling speed in world units a second, and the heights of a barrel's
  // centre: standing, and planned over a pit (at or below it the barrel falls).
  static constexpr float kSpeed = 75;
  static constexpr float kHeight = 2;
  static constexpr float kPitHeight = 1.9f;

  // The barrel has dropped into a pit; set once, never cleared.
  bool IsFall = false;
  // Where the barrel rolls to, in world coordinates.
  eng::Vec3 MoveVector3{0};
  // The princess on the cell after the planned stop, in the direction of the
  // push, or none: the one princess that the barrel's arrival saves.
  eng::GameObject rescue;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::GameObject other) override;
  void OnDestroy() override;

  // The barrel is on its way: rolling, or over the pit it rolled to and
  // dropping in with the next frame.
  bool Rolling() const;

  // Plans a roll along the arrow's current rotation and sets MoveVector3.
  void TestTerrain();
  // Starts the portal jump: shrink, jump to "DeliveryOut", grow, roll on.
  void DeliveryIn();

 private:
  void Roll();
  // Probes the cell under marker i; on a stop sets MoveVector3, parks the marker
  // and returns true.
  bool PlanCell(int i, eng::GameObject marker);
  void KeepFallenPose();
  // The portal jump's parts: whose steering it takes, the exit, the roll on.
  friend struct PortalJump<RollController>;
  Controll* PortalHero() const;
  void EnterPortal();
  void SetScale(float hundredths);
  void ArriveAtExit(const eng::Vec3& exit);
  void LeftPortal();

  // The portal routine is running (its jump has taken the hero's steering).
  bool inPortal = false;
};

}  // namespace game
