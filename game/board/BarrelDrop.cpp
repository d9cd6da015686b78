/*
 * Lowers a barrel's body frame by frame once the controller two parents up reports a fall. The
 * first such frame decides whether the barrel left the board; only if it did does the body sink,
 * until it is switched off.
 */
#include "game/board/BarrelDrop.h"

#include <cmath>

#include "engine/World.h"
#include "game/board/PieceRules.h"
#include "game/board/RollController.h"
#include "game/level/ScreenFit.h"

namespace game {

void BarrelDrop::Describe(eng::TypeInfo<BarrelDrop>&) {}

bool BarrelDrop::OffTheBoard(const eng::Vec3& at) const {
  const ScreenFit* board = world().FindObjectOfType<ScreenFit>();
  if (!board) return false;
  // Cells are centred on multiples of kCellSize: x = 47 gives 9.4, so column 9, which is off a
  // board of 9 columns.
  const float column = std::round(at.x / kCellSize), row = std::round(at.z / kCellSize);
  return column < 0 || row < 0 || column >= static_cast<float>(board->columns) ||
         row >= static_cast<float>(board->rows);
}

void BarrelDrop::Update() {
  eng::GameObject body = gameObject();
  const eng::GameObject barrel = body.Parent().Parent();
  const RollController* roll = barrel ? barrel.Get<RollController>() : nullptr;
  if (!roll || !roll->IsFall) return;
  if (!fallen_) {
    fallen_ = true;
    off_ = OffTheBoard(barrel.Position());
  }
  if (!off_) return;
  // From the height it rolled out at, falling ever faster.
  falling_ += DeltaTime();
  const eng::Vec3 at = barrel.Position();
  // Half a second into the fall the body is 7.5 units below kHeight.
  const float y = RollController::kHeight - 0.5f * kGravity * falling_ * falling_;
  body.SetPosition({at.x, y, at.z});
  if (y < kGone) body.SetActive(false);
}

ROOKERY_BEHAVIOUR(BarrelDrop);

}  // namespace game
