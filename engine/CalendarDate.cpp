/*
 * Converts between dates and day numbers counted from 1970-01-01. Both directions count years from
 * March, so the leap day comes last and one formula gives every month's start. Only Parse checks
 * its input.
 */
#include "engine/CalendarDate.h"

#include <cstdio>

namespace eng {
namespace {

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// Rounds down where `/` rounds toward zero: FloorDiv(-1, 86400) is -1, so the last second of 1969
// falls on day -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // sscanf would also take signs and blanks, so these positions must hold digits first.
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  int y = 0, m = 0, d = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return std::nullopt;
  // The month is tested first because DaysInMonth indexes kDays with m - 1.
  if (y < 1970 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return CalendarDate{y, m, d};
}

CalendarDate CalendarDate::UtcOf(std::chrono::system_clock::time_point time) {
  const int64_t seconds =
      std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
  return OfDayNumber(FloorDiv(seconds, 86400));
}

std::string CalendarDate::Text() const {
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
  return out;
}

// Howard Hinnant's days-from-civil and its inverse.
int64_t CalendarDate::DayNumber() const {
  const int64_t y = month <= 2 ? year - 1 : year;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; the sum 719468 less the
  // offset gives 0.
  return era * 146097 + doe - 719468;
}

CalendarDate CalendarDate::OfDayNumber(int64_t day) {
  const int64_t z = day + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes out leap days before dividing by 365; the last term keeps day 146096 in year 399 instead
  // of 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return CalendarDate{static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// 1970-01-01 was a Thursday.
int CalendarDate::Weekday() const { return static_cast<int>((DayNumber() % 7 + 7 + 3) % 7); }

}  // namespace eng
