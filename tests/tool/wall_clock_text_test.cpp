/*
 * Checks that ParseWallClock turns "YYYY-MM-DD HH:MM:SS" into milliseconds since 1970 with no zone
 * shift, and gives nullopt for malformed text and impossible dates or hours.
 */
#include "tool/wall_clock_text.h"

#include <gtest/gtest.h>

namespace {

TEST(WallClockText, TakesOnlyDigitsInTheFixedShape) {
    EXPECT_EQ(ParseWallClock("1970-01-01 00:00:01"), 1000);
    EXPECT_EQ(ParseWallClock("2012-01-30 21:58:30"), 1327960710000);
    EXPECT_EQ(ParseWallClock("9999-12-31 23:59:59"), 253402300799000);
    // "2012-1-30 21:58:300" has the right total length, so checking the length alone would not do.
    for (const char* bad : {
             "2012- 1-30 21:58:30",
             "2012-01-30 21:58: 3",
             "-001-01-01 00:00:00",
             "+999-01-01 00:00:00",
             "2012-01-30T21:58:30",
             "2012-01-30 21:58:30 ",
             "2012-1-30 21:58:300",
             "2012-02-30 21:58:30",
             "2012-01-30 24:00:00",
         }) {
        EXPECT_EQ(ParseWallClock(bad), std::nullopt) << '"' << bad << '"';
    }
}

}  // namespace
