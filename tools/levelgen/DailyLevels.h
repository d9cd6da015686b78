#pragma once
// The game's day's level, made by the generator (Daily.h). The front-ends'
// sessions, the headless runner and the tests lend a DailyLevels to their
// world; a date asked again is answered at once.
#include <map>

#include "game/level/DailyService.h"

namespace levelgen {

class DailyLevels : public game::DailyService {
 public:
  std::optional<game::DailyOffer> LevelOf(const eng::CalendarDate& date) override;

 private:
  std::map<int64_t, std::optional<game::DailyOffer>> made_;
};

}  // namespace levelgen
