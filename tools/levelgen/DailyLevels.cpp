/*
 * Makes a date's level on its first request and keeps the answer by day number, an empty one too.
 */
#include "tools/levelgen/DailyLevels.h"

#include "tools/levelgen/Daily.h"

namespace levelgen {

std::optional<game::DailyOffer> DailyLevels::LevelOf(const eng::CalendarDate& date) {
  const auto [at, fresh] = made_.try_emplace(date.DayNumber());
  if (fresh) {
    if (const auto daily = MakeDaily(date))
      at->second = game::DailyOffer{daily->text, daily->optimum};
  }
  return at->second;
}

}  // namespace levelgen
