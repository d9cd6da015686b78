#pragma once
// The layout of a level badge's star rows: the rows its piece's level keeps
// close up from the bottom, the lowest just over the piece's head, so a badge
// of one row sits on its own piece rather than floating over the cell behind
// it, and the rows of a badge that keeps them all stack tightly from there.
// A tall piece's look may hold a "badgeSeat": the rows then stand at its
// height, over that piece's head.
#include "engine/TypeInfo.h"

namespace game {

class BadgeRows : public eng::BehaviourOf<BadgeRows> {
 public:
  static constexpr const char* kTypeName = "BadgeRows";
  static void Describe(eng::TypeInfo<BadgeRows>& t);

  float lowest = 0;  // local z of the lowest row
  float step = 1;    // local z from one row to the next

  void Update() override;
};

}  // namespace game
