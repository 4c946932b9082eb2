/*
 * Feeds LeapGuard one minute at a time, with the leap bit as it was read, and checks when it
 * begins to warn. The table runs stretches of minutes near month ends and elsewhere; two further
 * tests cover a minute offered twice and counts left over from another hour. Together they pin the
 * rule that more than 30 minutes of the last UTC hour of March, June, September or December must
 * have carried the bit. The guard remembers earlier calls, so each test makes its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "timeservice/leap_announcement.h"

namespace {

// Seconds since the Unix epoch, in which leap seconds are not counted, so adding 60 always gives
// the next minute.
int64_t Utc(int y, unsigned mo, unsigned d, int h, int mi) {
    using namespace std::chrono;
    const sys_seconds t = sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi};
    return t.time_since_epoch().count();
}

// A stretch of minutes from `first` on: `carried` says per minute whether bit 19 read 1 (true),
// 0 (false) or was unreadable (nullopt). `expectLast` is the warning after the last one.
struct LeapCase {
    const char* name;
    int64_t first;
    int minutes;
    std::optional<bool> (*carried)(int minute);
    LeapWarning expectLast;
    // Counted from 0: with the bit in every minute, index 30 is the 31st one and the first above
    // half an hour.
    int firstWarned = -1;  // the first minute passed on with a warning, -1 for none
};

std::optional<bool> Always(int) {
    return true;
}
// Minutes 0 to 44 carry the bit 30 times, so the 31st comes at index 45.
std::optional<bool> EveryThirdLost(int m) {
    return m % 3 == 2 ? std::nullopt : std::optional<bool>{true};
}
// Carries the bit in 30 of 60 minutes, one short of a majority.
std::optional<bool> EveryOtherRead0(int m) {
    return m % 2 == 0;
}
std::optional<bool> LastTwoOnly(int m) {
    return m >= 58;
}
std::optional<bool> FirstTwoOnly(int m) {
    return m < 2;
}

class LeapGuardTest : public ::testing::TestWithParam<LeapCase> {};

TEST_P(LeapGuardTest, WarnsOnlyWhenMostOfALeapMonthsLastHourCarriedTheBit) {
    const LeapCase& c = GetParam();
    LeapGuard guard;
    LeapWarning last = LeapWarning::kNone;
    int firstWarned = -1;
    for (int m = 0; m < c.minutes; ++m) {
        last = guard.OnMinute(c.first + int64_t{m} * 60, c.carried(m));
        // Keeps the first warning only. With -1 expected, a warning that came and went again would
        // still fail the test, which the last result alone would not show.
        if (last == LeapWarning::kInsert && firstWarned < 0) {
            firstWarned = m;
        }
    }
    EXPECT_EQ(last, c.expectLast);
    EXPECT_EQ(firstWarned, c.firstWarned);
}

// The announcement is sent in the telegrams of 23:01 to 23:59 UTC (each telegram describes the
// minute that follows its own sending).
INSTANTIATE_TEST_SUITE_P(
    Cases, LeapGuardTest,
    ::testing::Values(
        LeapCase{"EndOfDecember", Utc(2016, 12, 31, 23, 1), 59, Always, LeapWarning::kInsert, 30},
        LeapCase{"EndOfJune", Utc(2015, 6, 30, 23, 1), 59, Always, LeapWarning::kInsert, 30},
        LeapCase{"EndOfMarchTheSecondChoice", Utc(2031, 3, 31, 23, 1), 59, Always,
                 LeapWarning::kInsert, 30},
        LeapCase{"EndOfSeptember", Utc(2031, 9, 30, 23, 1), 59, Always, LeapWarning::kInsert, 30},
        LeapCase{"BitLostInEveryThirdMinute", Utc(2016, 12, 31, 23, 1), 59, EveryThirdLost,
                 LeapWarning::kInsert, 45},
        LeapCase{"EndOfJulyNeverALeapMonth", Utc(2026, 7, 31, 23, 1), 59, Always,
                 LeapWarning::kNone},
        LeapCase{"EndOfFebruary", Utc(2024, 2, 29, 23, 1), 59, Always, LeapWarning::kNone},
        LeapCase{"MidMonthHour", Utc(2015, 6, 15, 23, 0), 60, Always, LeapWarning::kNone},
        LeapCase{"HourBeforeTheLastHour", Utc(2015, 6, 30, 22, 0), 60, Always, LeapWarning::kNone},
        LeapCase{"TwoMinutesAtTheEndOfJune", Utc(2026, 6, 30, 23, 0), 60, LastTwoOnly,
                 LeapWarning::kNone},
        LeapCase{"TwoMinutesAtTheStartOfTheLastHour", Utc(2026, 6, 30, 23, 0), 60, FirstTwoOnly,
                 LeapWarning::kNone},
        LeapCase{"HalfTheHourIsNotMost", Utc(2026, 6, 30, 23, 0), 60, EveryOtherRead0,
                 LeapWarning::kNone},
        LeapCase{"AfterTheLeap", Utc(2015, 7, 1, 0, 0), 30, Always, LeapWarning::kNone}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(LeapGuard, AMinuteOfferedTwiceCountsOnce) {
    LeapGuard guard;
    const int64_t minute = Utc(2016, 12, 31, 23, 5);
    // Forty calls are more than the 31 a warning takes, so counting repeats would show here.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(guard.OnMinute(minute, true), LeapWarning::kNone);
    }
}

TEST(LeapGuard, CountsStartAfreshForEachLastHour) {
    LeapGuard guard;
    for (int m = 0; m < 30; ++m) {
        guard.OnMinute(Utc(2015, 6, 30, 23, m), true);
    }
    // Thirty minutes of June and one of December are not one hour's majority.
    EXPECT_EQ(guard.OnMinute(Utc(2015, 12, 31, 23, 0), true), LeapWarning::kNone);
    guard.Reset();
    for (int m = 0; m < 30; ++m) {
        guard.OnMinute(Utc(2015, 12, 31, 23, m), true);
    }
    // Minutes 0 to 29 after the reset give 30, and 23:30 is the 31st, which tips the count.
    EXPECT_EQ(guard.OnMinute(Utc(2015, 12, 31, 23, 30), true), LeapWarning::kInsert);
}

}  // namespace
