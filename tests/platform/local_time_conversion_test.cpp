/*
 * Checks LocalToUtc, which turns local seconds into UTC using a function that gives the zone's
 * offset for a UTC time, and the current time to settle ambiguous cases. GermanOffset supplies the
 * 2004 rules, so both clock changes can be tested whatever the machine's zone.
 */
#include "platform/local_time_conversion.h"

#include <gtest/gtest.h>

#include "platform/date_time.h"

namespace {

// Also used for local times, which are counted as if they were UTC. An invalid date would
// dereference an empty result.
int64_t Seconds(int y, int mo, int d, int h, int mi) {
    return *EpochMsFromSystemTime(SYSTEMTIME{static_cast<uint16_t>(y), static_cast<uint16_t>(mo), 0,
                                             static_cast<uint16_t>(d), static_cast<uint16_t>(h),
                                             static_cast<uint16_t>(mi), 0, 0}) /
           1000;
}

// German time of 2004: CEST from 28 March 01:00 UTC to 31 October 01:00 UTC.
int64_t GermanOffset(int64_t utc) {
    return utc >= Seconds(2004, 3, 28, 1, 0) && utc < Seconds(2004, 10, 31, 1, 0) ? 7200 : 3600;
}

TEST(LocalToUtc, ConvertsWithTheZoneRules) {
    const int64_t now = Seconds(2004, 7, 14, 8, 0);
    EXPECT_EQ(LocalToUtc(Seconds(2004, 7, 14, 10, 37), GermanOffset, now),
              Seconds(2004, 7, 14, 8, 37));
    EXPECT_EQ(LocalToUtc(Seconds(2004, 1, 14, 10, 37), GermanOffset, now),
              Seconds(2004, 1, 14, 9, 37));
}

TEST(LocalToUtc, SkippedHourDoesNotExist) {
    // Neither offset fits: 01:30 UTC already shows 03:30, and 00:30 UTC still shows 01:30.
    EXPECT_FALSE(LocalToUtc(Seconds(2004, 3, 28, 2, 30), GermanOffset, 0));
    EXPECT_EQ(LocalToUtc(Seconds(2004, 3, 28, 3, 0), GermanOffset, 0), Seconds(2004, 3, 28, 1, 0));
}

TEST(LocalToUtc, RepeatedHourTakesTheCandidateNearestTheClock) {
    const int64_t local = Seconds(2004, 10, 31, 2, 30);
    const int64_t summer = Seconds(2004, 10, 31, 0, 30);
    const int64_t winter = Seconds(2004, 10, 31, 1, 30);
    // Local 02:30 occurs at both 00:30 and 01:30 UTC; a clock two minutes from one of them selects
    // that one.
    EXPECT_EQ(LocalToUtc(local, GermanOffset, summer - 120), summer);
    EXPECT_EQ(LocalToUtc(local, GermanOffset, winter + 120), winter);
}

}  // namespace
