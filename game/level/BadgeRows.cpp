#include "game/level/BadgeRows.h"

#include "engine/World.h"
#include "game/level/OnPlayerStar.h"

namespace game {

void BadgeRows::Describe(eng::TypeInfo<BadgeRows>& t) {
  t.Field("lowest", &BadgeRows::lowest).Field("step", &BadgeRows::step);
}

namespace {

// The seat a tall piece's shown look keeps for its badge, if it has one.
eng::GameObject SeatOf(eng::GameObject piece) {
  for (int k = 0; piece && k < piece.ChildCount(); ++k) {
    const eng::GameObject look = piece.Child(k);
    if (!look.ActiveSelf()) continue;
    if (eng::GameObject seat = look.FindChild("badgeSeat")) return seat;
  }
  return {};
}

}  // namespace

void BadgeRows::Update() {
  // The rows are the badge's children, lowest first; removed ones leave no gap.
  const eng::GameObject badge = gameObject();
  const OnPlayerStar* stars = badge.Get<OnPlayerStar>();
  const eng::GameObject seat = stars ? SeatOf(stars->target) : eng::GameObject{};
  float z = lowest;
  for (int k = 0; k < badge.ChildCount(); ++k) {
    eng::GameObject row = badge.Child(k);
    const eng::Vec3 at = row.LocalPosition();
    const float y = seat ? seat.Position().y - badge.Position().y : at.y;
    row.SetLocalPosition({at.x, y, z});
    z += step;
  }
}

ROOKERY_BEHAVIOUR(BadgeRows);

}  // namespace game
