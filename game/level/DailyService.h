#pragma once
// What the day's level asks of a generator: the level text of a date and the
// swipes of its shortest win, proven before it is offered. The game declares
// it; whoever runs the game (a front-end's session, the headless runner, a
// test) lends one to the world, as with the hint. Without one there is no
// day's level to offer.
#include <optional>
#include <string>

#include "engine/CalendarDate.h"
#include "engine/World.h"

namespace game {

struct DailyOffer {
  std::string text;  // the level file
  int optimum = 0;   // swipes of its shortest win
};

class DailyService {
 public:
  virtual ~DailyService() = default;
  virtual std::optional<DailyOffer> LevelOf(const eng::CalendarDate& date) = 0;

  // The one lent to `world`, or null.
  static DailyService* Of(const eng::World& world) { return world.FindService<DailyService>(); }
};

}  // namespace game
