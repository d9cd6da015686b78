#pragma once
// The day's level: made from the date alone (UTC), so every machine, native or
// in the browser, makes the same level text offline. Monday's is the easiest
// and Sunday's the hardest; each is proven by the solver from its own text
// before it is offered. A date whose first candidate finds nothing tries the
// next seed, then an easier recipe, always in the same order.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/CalendarDate.h"
#include "tools/levelgen/Recipe.h"

namespace levelgen {

// The plan of the date's level: its weekday sets the length of its shortest
// solution and the size of its board, the date picks its mechanism.
Recipe DailyRecipe(const eng::CalendarDate& date);

struct DailyLevel {
  std::string text;     // the level file
  int optimum = 0;      // swipes of its shortest win
  size_t explored = 0;  // states the solver took off its queue to prove it
  int candidates = 0;   // seeds tried before this one fitted
};

// Nullopt only when no candidate fits (never for the dates the tests cover).
std::optional<DailyLevel> MakeDaily(const eng::CalendarDate& date);

}  // namespace levelgen
