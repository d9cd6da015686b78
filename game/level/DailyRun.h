#pragma once
// The day's level in play: the date it was opened for (UTC, by the device's
// clock), its text and the solver's fewest swipes. It belongs to the world, not
// to the scene, so a restart or a defeat plays the same date's level again even
// past midnight. The level is played apart from the 120 levels' progress, as a
// custom level is; its countdown and award are its own, and how it went is kept
// per date (LevelResult, "daily2027-01-04"). Leaving it, or winning, goes back
// to level select.
#include <string>

#include "engine/CalendarDate.h"
#include "game/level/LevelResult.h"

namespace eng {
class World;
}

namespace game {

class DailyRun {
 public:
  // The world's, made on first use.
  static DailyRun& Of(eng::World& world);

  // Builds today's level as the scene scenes::kDailyLevel and loads it; false,
  // with nothing changed, when no daily service is lent or it has no level.
  static bool Open(eng::World& world);
  static bool Playing(const eng::World& world);
  // The day's result key: "daily2027-01-04".
  static std::string ResultKey(const eng::CalendarDate& date);
  static eng::CalendarDate Today(eng::World& world);

  LevelResult Result(eng::Preferences& prefs) const {
    return LevelResult::Read(prefs, ResultKey(date));
  }
  void Keep(eng::Preferences& prefs, const LevelResult& result) const {
    result.Write(prefs, ResultKey(date));
  }
  // The scene scenes::kDailyLevel: the level of the date opened.
  void Build(eng::World& world) const;
  // Leaves the level for `scene` (level select unless told).
  void Leave(eng::World& world, const std::string& scene = "") const;

  eng::CalendarDate date;
  int optimum = 0;
  std::string text;  // the level file
};

}  // namespace game
