/*
 * Pins down how numbers are padded on the left to a minimum width, with blanks or zeros, while
 * longer ones come out whole.
 */
#include "tool/format_num.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatNum, PadsWithBlanksAndNeverCuts) {
    EXPECT_EQ(FormatNum(5, 2), " 5");
    EXPECT_EQ(FormatNum(123, 2), "123");
    EXPECT_EQ(FormatNum(-5, 0), "-5");
    EXPECT_EQ(FormatNum(-5, 4), "  -5");
    EXPECT_EQ(FormatNum(0, 0), "0");
}

TEST(FormatNum, ZeroVariantFillsWithZerosAndKeepsTheSign) {
    EXPECT_EQ(FormatNumZero(7, 2), "07");
    EXPECT_EQ(FormatNumZero(2004, 4), "2004");
    EXPECT_EQ(FormatNumZero(0, 4), "0000");
    // The sign takes one of the four places.
    EXPECT_EQ(FormatNumZero(-5, 4), "-005");
    EXPECT_EQ(FormatNumZero(-5, 0), "-5");
    EXPECT_EQ(FormatNumZero(12345, 2), "12345");
}

}  // namespace
