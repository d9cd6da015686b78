// Calendar dates by integer arithmetic: the day's level is named by one, so
// every machine must read, write and count days alike.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/CalendarDate.h"

namespace {

using eng::CalendarDate;

// Checks that the text form, the day number since 1970-01-01 and the UTC clock all lead to the
// same CalendarDate. Parse takes only text that Text would write back unchanged, and it refuses
// days before 1970. "2027-01-4 " and "2027-01-+4" have the right length, so length alone cannot
// decide.
TEST(CalendarDate, ReadsOnlyRealDaysWrittenInFull) {
  struct Case {
    const char* text;
    bool real;
  };
  for (const Case& c :
       {Case{"2027-01-04", true}, Case{"2028-02-29", true}, Case{"2000-02-29", true},
        Case{"1970-01-01", true}, Case{"2027-02-29", false}, Case{"1900-02-29", false},
        Case{"2027-13-01", false}, Case{"2027-04-31", false}, Case{"2027-00-10", false},
        Case{"1969-12-31", false}, Case{"2027-1-04", false}, Case{"2027-01-4 ", false},
        Case{"2027-01-+4", false}, Case{"27-01-2027", false}, Case{"", false}}) {
    const auto date = CalendarDate::Parse(c.text);
    EXPECT_EQ(date.has_value(), c.real) << c.text;
    if (date) {
      EXPECT_EQ(date->Text(), c.text);
    }
  }
}

TEST(CalendarDate, CountsDaysAndWeekdays) {
  struct Case {
    const char* text;
    int64_t day;
    int weekday;  // 0 Monday
  };
  // Day 0 was a Thursday, so the weekday is (day + 3) mod 7: for 20822 that is 20825 mod 7, or 0,
  // a Monday.
  for (const Case& c :
       {Case{"1970-01-01", 0, 3}, Case{"2000-03-01", 11017, 2}, Case{"2027-01-04", 20822, 0},
        Case{"2027-01-10", 20828, 6}, Case{"2028-12-31", 21549, 6}}) {
    const CalendarDate date = *CalendarDate::Parse(c.text);
    EXPECT_EQ(date.DayNumber(), c.day) << c.text;
    EXPECT_EQ(date.Weekday(), c.weekday) << c.text;
    EXPECT_EQ(CalendarDate::OfDayNumber(c.day), date) << c.text;
  }
  // The range of 146400 days is just longer than the 146097 days after which the Gregorian
  // calendar repeats, so it crosses each kind of leap and common century year.
  for (int64_t day = 0; day < 400 * 366; day += 13) {
    EXPECT_EQ(CalendarDate::OfDayNumber(day).DayNumber(), day);
  }
}

TEST(CalendarDate, TheUtcDayTurnsAtMidnightUtc) {
  using std::chrono::seconds;
  const std::chrono::system_clock::time_point midnight(seconds(20822LL * 86400));
  EXPECT_EQ(CalendarDate::UtcOf(midnight - seconds(1)).Text(), "2027-01-03");
  EXPECT_EQ(CalendarDate::UtcOf(midnight).Text(), "2027-01-04");
  // 86399 seconds after midnight is the last second of the same day.
  EXPECT_EQ(CalendarDate::UtcOf(midnight + seconds(86399)).Text(), "2027-01-04");
}

}  // namespace
