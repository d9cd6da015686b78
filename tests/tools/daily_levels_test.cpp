// The day's level over a year of dates: made again alike, proven by the
// solver from its own text, and harder from Monday to Sunday.
#include <gtest/gtest.h>

#include <array>

#include "game/levelfile/LevelValidator.h"
#include "tools/levelgen/Daily.h"
#include "tools/solve/LevelBoard.h"
#include "tools/solve/Solver.h"

namespace {

using eng::CalendarDate;

constexpr int kDays = 365;
// A Monday. 365 days are 52 weeks and one day, so Monday comes 53 times and the other weekdays 52,
// which is why the weekdays are compared by their means.
const CalendarDate kFirst{2027, 1, 4};

struct Made {
  CalendarDate date;
  levelgen::DailyLevel level;
};

// Made once, on the first call, and shared by the tests. A day without a level fails in the test
// that called first and is left out, so an index stands for a day only while none is missing.
const std::vector<Made>& Year() {
  static const std::vector<Made> year = [] {
    std::vector<Made> out;
    for (int i = 0; i < kDays; ++i) {
      const CalendarDate date = CalendarDate::OfDayNumber(kFirst.DayNumber() + i);
      const auto level = levelgen::MakeDaily(date);
      if (level) out.push_back({date, *level});
      EXPECT_TRUE(level) << date.Text();
    }
    return out;
  }();
  return year;
}

TEST(DailyLevels, EveryDayOfTheYearIsWinnableInItsWeekdaysRange) {
  ASSERT_EQ(Year().size(), static_cast<size_t>(kDays));
  for (const Made& m : Year()) {
    // Only the text goes into the checker, the board and the solver, so the generator's optimum is
    // compared with a solution found independently of it.
    const auto checked = game::levelfile::CheckLevel(m.level.text, m.date.Text());
    ASSERT_TRUE(checked.Ok()) << checked.Report();
    std::string error;
    const auto board = solve::BoardFromLevel(checked.file, error);
    ASSERT_TRUE(board) << m.date.Text() << ": " << error;
    const solve::Solution s = solve::Solve(*board);
    ASSERT_TRUE(s.found) << m.date.Text();
    EXPECT_EQ(static_cast<int>(s.steps.size()), m.level.optimum) << m.date.Text();
    // An easier recipe, when the day's own found nothing, widens the range by a swipe.
    const levelgen::Recipe r = levelgen::DailyRecipe(m.date);
    // For example, a recipe of 4 to 6 swipes accepts 3 to 7. The lower bound never falls below 2,
    // even for a recipe that starts at 2.
    EXPECT_GE(m.level.optimum, std::max(2, r.minSwipes - 1)) << m.date.Text();
    EXPECT_LE(m.level.optimum, r.maxSwipes + 1) << m.date.Text();
    EXPECT_NE(m.level.text.find(m.date.Text()), std::string::npos) << m.level.text;
  }
}

TEST(DailyLevels, TheSameDateMakesTheSameTextAndOtherDatesOthers) {
  ASSERT_GE(Year().size(), 30u);
  for (int i : {0, 1, 6, 29}) {
    const Made& m = Year()[static_cast<size_t>(i)];
    // Made anew and compared with the text kept in Year().
    EXPECT_EQ(levelgen::MakeDaily(m.date)->text, m.level.text) << m.date.Text();
    EXPECT_NE(Year()[static_cast<size_t>(i) + 1].level.text, m.level.text) << m.date.Text();
  }
}

TEST(DailyLevels, AreHarderFromMondayToSunday) {
  std::array<double, 7> swipes{}, states{}, days{};
  for (const Made& m : Year()) {
    // Used as an index, so it must lie in 0 to 6, and the comparisons below need Monday at 0 and
    // Sunday at 6.
    const int w = m.date.Weekday();
    swipes[static_cast<size_t>(w)] += m.level.optimum;
    states[static_cast<size_t>(w)] += static_cast<double>(m.level.explored);
    days[static_cast<size_t>(w)] += 1;
  }
  for (size_t w = 1; w < 7; ++w) {
    EXPECT_GT(swipes[w] / days[w], swipes[w - 1] / days[w - 1]) << "weekday " << w;
  }
  // Compares the mean number of states the solver explored: if Monday's mean were 1000, Sunday's
  // would have to exceed 2000.
  EXPECT_GT(states[6] / days[6], 2 * states[0] / days[0]);
}

}  // namespace
