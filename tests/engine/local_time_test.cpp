// "Local time plus N hours" counts on the local calendar: across a change of
// daylight saving time the clock reads the same, so fewer or more hours pass.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/Notifications.h"
#include "support/TimeZone.h"

namespace {

using std::chrono::hours;
using std::chrono::seconds;

struct LocalTimeCase {
  const char* name;
  const char* zone;
  int64_t start;  // seconds since 1970
  int hours;
  int elapsed;        // hours that really pass
  const char* local;  // the fire time on the local clock
};

class LocalTimePlusHours : public testing::TestWithParam<LocalTimeCase> {};

TEST_P(LocalTimePlusHours, KeepsTheClockReadingAcrossDaylightSaving) {
  const LocalTimeCase& c = GetParam();
  const rookery_test::TimeZone zone(c.zone);
  // A fraction of a second stays as it was.
  const eng::TimePoint start = eng::TimePoint(seconds(c.start)) + std::chrono::milliseconds(250);
  const eng::TimePoint fire = eng::LocalTimePlusHours(start, c.hours);
  EXPECT_EQ(fire - start, hours(c.elapsed));
  EXPECT_EQ(eng::FormatLocalTime(fire), c.local);
}

INSTANTIATE_TEST_SUITE_P(
    Days, LocalTimePlusHours,
    testing::Values(
        // 2026-03-28 08:20:51 in Berlin; the clocks go forward that night.
        LocalTimeCase{"SpringForward", "Europe/Berlin", 1774682451, 24, 23, "2026-03-29 08:20:51"},
        LocalTimeCase{"SpringForwardHundredHours", "Europe/Berlin", 1774682451, 100, 99,
                      "2026-04-01 12:20:51"},
        // 2026-10-24 08:20:51 in Berlin; the clocks go back that night.
        LocalTimeCase{"FallBack", "Europe/Berlin", 1792822851, 24, 25, "2026-10-25 08:20:51"},
        LocalTimeCase{"Summer", "Europe/Berlin", 1781072451, 24, 24, "2026-06-11 08:20:51"},
        LocalTimeCase{"Utc", "UTC", 1774682451, 24, 24, "2026-03-29 07:20:51"}),
    [](const testing::TestParamInfo<LocalTimeCase>& info) { return info.param.name; });

}  // namespace
