/*
 * Checks the conversion between UTC and German local time on both sides of the two yearly changes,
 * which happen at 01:00 UTC. From UTC the answer is a local time and a summer flag. The way back,
 * GermanTimeToUtc, has no answer in the skipped hour and needs a RepeatedHour to choose one in the
 * repeated hour.
 */
#include "signal_generator/german_time.h"

#include <gtest/gtest.h>

namespace {

using namespace signal_generator;
using namespace std::chrono;

struct ToLocalCase {
    UtcTime utc;
    LocalTime local;
    bool summer;
};

TEST(GermanTime, FollowsTheChangesOf2021) {
    // The autumn pair shows why summer is part of the result: 00:59 UTC is 02:59 and 01:00 UTC is
    // 02:00, so the local time alone steps back.
    const ToLocalCase cases[] = {
        {sys_days{2021y / January / 15d} + 12h, local_days{2021y / January / 15d} + 13h, false},
        {sys_days{2021y / March / 28d} + 59min + 59s + 999ms,
         local_days{2021y / March / 28d} + 1h + 59min + 59s + 999ms, false},
        {sys_days{2021y / March / 28d} + 1h, local_days{2021y / March / 28d} + 3h, true},
        {sys_days{2021y / October / 31d} + 59min, local_days{2021y / October / 31d} + 2h + 59min,
         true},
        {sys_days{2021y / October / 31d} + 1h, local_days{2021y / October / 31d} + 2h, false},
        {sys_days{2021y / December / 31d} + 23h + 30min, local_days{2022y / January / 1d} + 30min,
         false},
    };
    for (const ToLocalCase& c : cases) {
        const GermanTime german = ToGermanTime(c.utc);
        EXPECT_EQ(german.local, c.local) << c.utc.time_since_epoch().count();
        EXPECT_EQ(german.summer, c.summer) << c.utc.time_since_epoch().count();
        EXPECT_EQ(IsSummerTime(c.utc), c.summer) << c.utc.time_since_epoch().count();
    }
}

TEST(GermanTime, ChangeDatesAreTheLastSundays) {
    EXPECT_EQ(SummerTimeBegins(2004y), sys_days{2004y / March / 28d} + 1h);
    // October's last Sunday is tried at both ends of its range, the 31st in 2004 and the 25th in
    // 2026.
    EXPECT_EQ(SummerTimeEnds(2004y), sys_days{2004y / October / 31d} + 1h);
    EXPECT_EQ(SummerTimeBegins(2026y), sys_days{2026y / March / 29d} + 1h);
    EXPECT_EQ(SummerTimeEnds(2026y), sys_days{2026y / October / 25d} + 1h);
}

TEST(GermanTime, LocalToUtcHandlesTheSkippedAndTheRepeatedHour) {
    EXPECT_EQ(GermanTimeToUtc(local_days{2021y / July / 1d} + 12h),
              UtcTime{sys_days{2021y / July / 1d} + 10h});
    // 02:30 does not exist on this day. The times around the gap, 01:59 and 03:00, are one minute
    // apart in UTC: 00:59 and 01:00.
    EXPECT_EQ(GermanTimeToUtc(local_days{2021y / March / 28d} + 2h + 30min), std::nullopt);
    EXPECT_EQ(GermanTimeToUtc(local_days{2021y / March / 28d} + 1h + 59min),
              UtcTime{sys_days{2021y / March / 28d} + 59min});
    EXPECT_EQ(GermanTimeToUtc(local_days{2021y / March / 28d} + 3h),
              UtcTime{sys_days{2021y / March / 28d} + 1h});

    const LocalTime repeated = local_days{2021y / October / 31d} + 2h + 30min;
    // 02:30 comes first in summer time, at 00:30 UTC, and again an hour later in winter time, at
    // 01:30 UTC.
    EXPECT_EQ(GermanTimeToUtc(repeated, RepeatedHour::kSummerTime),
              UtcTime{sys_days{2021y / October / 31d} + 30min});
    EXPECT_EQ(GermanTimeToUtc(repeated, RepeatedHour::kWinterTime),
              UtcTime{sys_days{2021y / October / 31d} + 1h + 30min});
}

}  // namespace
