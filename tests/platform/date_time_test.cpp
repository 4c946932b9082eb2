/*
 * Checks the conversions between SYSTEMTIME, the DateTime count of days with the time as a
 * fraction, and milliseconds since 1970. In the SYSTEMTIME literals the third number is the day of
 * the week and the fourth the day of the month.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, EncodesDaysSince1899) {
    struct Case {
        SYSTEMTIME t;
        DateTime value;
    };
    // Day 0 is 30 December 1899, so noon on 1 January 1900 is two days and a half later, 2.5.
    const Case cases[] = {
        {{1899, 12, 0, 30, 0, 0, 0, 0}, 0.0},
        {{1900, 1, 0, 1, 12, 0, 0, 0}, 2.5},
        {{2004, 7, 0, 14, 10, 37, 0, 0}, 38182.0 + (10 * 60 + 37) / 1440.0},
        {{2000, 2, 0, 29, 0, 0, 0, 0}, 36585.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.t));
        DateTime v = -1;
        ASSERT_TRUE(TryEncodeDateTime(c.t, v));
        // 1e-9 of a day is about 0.09 ms, well under the millisecond that SYSTEMTIME resolves.
        EXPECT_NEAR(v, c.value, 1e-9);
        SYSTEMTIME back = DecodeDateTime(v);
        // Decoding fills in the weekday, while the cases leave it 0, so it is cleared before
        // comparing.
        back.wDayOfWeek = 0;
        EXPECT_EQ(back, c.t);
    }
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
    // A recognisable value, to show at the end that a refused date leaves the output untouched.
    DateTime v = 7;
    for (const SYSTEMTIME& t :
         {SYSTEMTIME{2004, 2, 0, 31, 0, 0, 0, 0}, SYSTEMTIME{2003, 2, 0, 29, 0, 0, 0, 0},
          SYSTEMTIME{2004, 13, 0, 1, 0, 0, 0, 0}, SYSTEMTIME{2004, 1, 0, 1, 24, 0, 0, 0},
          SYSTEMTIME{}}) {
        SCOPED_TRACE(testing::PrintToString(t));
        EXPECT_FALSE(TryEncodeDateTime(t, v));
    }
    EXPECT_EQ(v, 7);
}

TEST(DateTime, DaysOfWeekInBothNumberings) {
    DateTime v = 0;
    ASSERT_TRUE(TryEncodeDateTime({2004, 7, 0, 14, 0, 0, 0, 0}, v));  // a Wednesday
    EXPECT_EQ(DecodeDateTime(v).wDayOfWeek, 3);                       // 1 = Monday
    EXPECT_EQ(DayOfWeek(v), 4);                                       // 1 = Sunday
    ASSERT_TRUE(TryEncodeDateTime({2004, 7, 0, 18, 0, 0, 0, 0}, v));  // a Sunday
    EXPECT_EQ(DecodeDateTime(v).wDayOfWeek, 7);
    EXPECT_EQ(DayOfWeek(v), 1);
    // Just before midnight, rounding to the millisecond moves to the next day; so does its name.
    EXPECT_EQ(DayOfWeek(v + 1.0 - 1e-10), 2);
}

TEST(DateTime, EpochMilliseconds) {
    EXPECT_EQ(EpochMsFromSystemTime({1970, 1, 0, 1, 0, 0, 0, 0}), 0);
    EXPECT_EQ(EpochMsFromSystemTime({2000, 1, 0, 1, 0, 0, 1, 5}), 946'684'801'005);
    EXPECT_EQ(SystemTimeFromEpochMs(946'684'801'005), (SYSTEMTIME{2000, 1, 6, 1, 0, 0, 1, 5}));
    EXPECT_FALSE(EpochMsFromSystemTime({2001, 2, 0, 29, 0, 0, 0, 0}));
}

}  // namespace
