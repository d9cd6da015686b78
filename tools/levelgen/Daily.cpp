#include "tools/levelgen/Daily.h"

#include "game/levelfile/LevelValidator.h"
#include "tools/levelgen/Generator.h"
#include "tools/solve/LevelBoard.h"

namespace levelgen {
namespace {

// What the day's solution must use; the date picks one row.
struct Theme {
  int enemies, swords, doors, rocks, barrels, holes;
  bool portal, princess;
  const char* need;
};
constexpr Theme kThemes[] = {
    // enemies swords doors rocks barrels holes portal princess need
    {2, 1, 0, 0, 0, 0, false, false, "sword"}, {2, 0, 1, 0, 0, 0, false, false, "lever"},
    {1, 0, 0, 0, 1, 1, false, false, "fill"},  {2, 0, 0, 0, 1, 0, false, false, "barrelkill"},
    {2, 0, 0, 0, 0, 0, true, false, "portal"}, {1, 1, 0, 0, 0, 0, false, true, "sword"},
    {2, 0, 0, 1, 0, 0, false, false, "lever"},
};

// How hard each day of the week is: the range of the shortest solution's
// length, the largest board, and enemies and traps added to the theme's.
struct Day {
  int minSwipes, maxSwipes, columns, rows, enemies, traps;
};
constexpr Day kWeek[7] = {
    {3, 4, 6, 7, 0, 0}, {4, 5, 6, 7, 0, 0}, {5, 6, 6, 8, 0, 0},  {6, 7, 7, 8, 1, 0},
    {7, 8, 7, 8, 1, 0}, {8, 9, 7, 9, 1, 1}, {9, 11, 7, 9, 2, 1},
};

// Seeds tried for each recipe before an easier one, and layouts per seed.
constexpr int kSeeds = 6;
constexpr int kAttempts = 3;

// FNV-1a: the same on every machine, unlike std::hash.
uint64_t SeedOf(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The day's text as the solver proves it: what a player gets is what was proven.
std::optional<int> Proven(const std::string& text, size_t& explored) {
  const auto checked = game::levelfile::CheckLevel(text, "daily");
  if (!checked.Ok()) return std::nullopt;
  std::string error;
  const auto board = solve::BoardFromLevel(checked.file, error);
  if (!board) return std::nullopt;
  const solve::Solution s = solve::Solve(*board);
  if (!s.found) return std::nullopt;
  explored = s.explored;
  return static_cast<int>(s.steps.size());
}

}  // namespace

Recipe DailyRecipe(const eng::CalendarDate& date) {
  const Day& day = kWeek[date.Weekday()];
  const Theme& t = kThemes[SeedOf(date.Text() + "/theme") % (sizeof kThemes / sizeof kThemes[0])];
  Recipe r;
  r.minSwipes = day.minSwipes;
  r.maxSwipes = day.maxSwipes;
  r.columns = day.columns;
  r.rows = day.rows;
  r.enemies = t.enemies + day.enemies;
  r.swords = t.swords;
  r.doors = t.doors;
  r.rocks = t.rocks;
  r.rockLevers = 2;
  r.barrels = t.barrels;
  r.holes = t.holes;
  r.portal = t.portal;
  r.princess = t.princess;
  r.traps = day.traps;
  r.needs = {t.need};
  r.comment = "the day's level of " + date.Text();
  return r;
}

std::optional<DailyLevel> MakeDaily(const eng::CalendarDate& date) {
  const Recipe recipe = DailyRecipe(date);
  const uint64_t seed = SeedOf(date.Text());
  int candidates = 0;
  for (int relax = 0; relax <= 3; ++relax) {
    const Recipe r = Relaxed(recipe, relax);
    for (int k = 0; k < kSeeds; ++k, ++candidates) {
      const auto found = Generate(r, seed + static_cast<uint64_t>(candidates), kAttempts);
      if (!found) continue;
      solve::LevelText header;
      header.comment = r.comment;
      header.decor = 1 + date.Weekday() % 4;
      DailyLevel out;
      out.text = solve::WriteLevel(found->board, header);
      out.candidates = candidates;
      const auto optimum = Proven(out.text, out.explored);
      if (!optimum) continue;
      out.optimum = *optimum;
      return out;
    }
  }
  return std::nullopt;
}

}  // namespace levelgen
