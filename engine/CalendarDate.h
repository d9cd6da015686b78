#pragma once
// A day of the Gregorian calendar, as the day's level names it ("2027-01-04"),
// worked out by integer arithmetic alone so that every machine agrees.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct CalendarDate {
  int year = 1970, month = 1, day = 1;
  bool operator==(const CalendarDate&) const = default;

  // "YYYY-MM-DD" naming a real day from 1970 on; nullopt otherwise.
  static std::optional<CalendarDate> Parse(const std::string& text);
  // The day that `time` falls on in UTC.
  static CalendarDate UtcOf(std::chrono::system_clock::time_point time);
  static CalendarDate OfDayNumber(int64_t day);

  std::string Text() const;
  int64_t DayNumber() const;  // days since 1970-01-01
  int Weekday() const;        // 0 Monday ... 6 Sunday
};

}  // namespace eng
