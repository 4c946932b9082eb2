/*
 * Checks both steps that build a time telegram. DescribeMinute turns the UTC minute of sending
 * into the local time and flags of the minute after it, and EncodeMinute turns such a record into
 * bits 0 to 58. One known minute is compared bit by bit. A table of records is then read back
 * through Field and EvenOnes, which decode without help from the encoder, and a second table walks
 * DescribeMinute across both clock changes and a leap second.
 */
#include "signal_generator/telegram_bits.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using namespace signal_generator;
using namespace std::chrono;

// Binary coded decimal, lowest bit first: four bits for the units, then the tens. Shorter fields
// use only the front of the table.
constexpr int kWeights[] = {1, 2, 4, 8, 10, 20, 40, 80};

// Adds the weights of the set bits from `first` on. Minute 37 has bits 21, 22, 23, 25 and 26 set,
// which gives 1 + 2 + 4 + 10 + 20.
int Field(const TelegramBits& bits, int first, int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += bits[static_cast<size_t>(first + i)] ? kWeights[i] : 0;
    }
    return sum;
}

// Here `last` is inclusive and is the parity bit itself, unlike the start and count that Field
// takes. Minute 37 has five ones, so bit 28 must be set to make six.
bool EvenOnes(const TelegramBits& bits, int first, int last) {
    int ones = 0;
    for (int i = first; i <= last; ++i) {
        ones += bits[static_cast<size_t>(i)] ? 1 : 0;
    }
    return ones % 2 == 0;
}

std::set<int> OneBits(const TelegramBits& bits) {
    std::set<int> ones;
    for (int i = 0; i < 59; ++i) {
        if (bits[static_cast<size_t>(i)]) {
            ones.insert(i);
        }
    }
    return ones;
}

TEST(EncodeMinute, SummerMinuteOf14July2004) {
    // Sent during 10:36 CEST (08:36 UTC), describing 10:37.
    const MinuteInfo info = DescribeMinute(sys_days{2004y / July / 14d} + 8h + 36min, {});
    EXPECT_EQ(info.date, 2004y / July / 14d);
    EXPECT_EQ(info.hour, 10);
    EXPECT_EQ(info.minute, 37);
    EXPECT_TRUE(info.summer);
    EXPECT_EQ(info.DayOfWeek(), 3u);
    // Bit 20 marks the start of the time information and is always 1.
    const std::set<int> expected{17, 20, 21, 22, 23, 25, 26, 28, 33,
                                 35, 38, 40, 42, 43, 45, 46, 47, 52};
    // Bit 17 is summer time. Bits 21 to 26 add up to 37, bit 33 is hour 10, and 28 and 35 even out
    // their parity. Bits 38 and 40 give day 14, 42 and 43 Wednesday, 45 to 47 July, and 52 year 4.
    // These date bits are already eight ones, so parity bit 58 stays 0.
    EXPECT_EQ(OneBits(EncodeMinute(info)), expected);
}

struct FieldCase {
    year_month_day date;
    int hour;
    int minute;
    bool summer;
    bool change;
    bool leap;
    // Expected value only, with Monday as 1 and Sunday as 7. It is not handed to MinuteInfo, so
    // the encoder has to derive the weekday from the date.
    unsigned dow;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldCase.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << static_cast<int>(c.date.year()) << '-' << static_cast<unsigned>(c.date.month()) << '-'
        << static_cast<unsigned>(c.date.day()) << ' ' << c.hour << ':' << c.minute;
}

class EncodeMinuteFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EncodeMinuteFields, DecodeBackWithEvenParity) {
    const FieldCase& c = GetParam();
    const MinuteInfo info{c.date, c.hour, c.minute, c.summer, c.change, c.leap};
    const TelegramBits bits = EncodeMinute(info);
    EXPECT_FALSE(bits[0]);
    EXPECT_EQ(Field(bits, 1, 15), 0);  // warning and call bits
    EXPECT_EQ(bits[16], c.change);
    EXPECT_EQ(bits[17], c.summer);
    // Bits 17 and 18 are opposites: exactly one of them is set in a telegram.
    EXPECT_EQ(bits[18], !c.summer);
    EXPECT_EQ(bits[19], c.leap);
    EXPECT_TRUE(bits[20]);
    EXPECT_EQ(Field(bits, 21, 7), c.minute);
    EXPECT_EQ(Field(bits, 29, 6), c.hour);
    EXPECT_EQ(Field(bits, 36, 6), static_cast<int>(static_cast<unsigned>(c.date.day())));
    EXPECT_EQ(Field(bits, 42, 3), static_cast<int>(c.dow));
    EXPECT_EQ(Field(bits, 45, 5), static_cast<int>(static_cast<unsigned>(c.date.month())));
    // Only the last two digits of the year are sent: 2099 reads as 1 + 8 + 10 + 80 = 99, and 2000
    // leaves the field at 0.
    EXPECT_EQ(Field(bits, 50, 8), static_cast<int>(c.date.year()) % 100);
    EXPECT_TRUE(EvenOnes(bits, 21, 28));
    EXPECT_TRUE(EvenOnes(bits, 29, 35));
    // Day, weekday, month and year share the one parity bit 58, while minute and hour have their
    // own.
    EXPECT_TRUE(EvenOnes(bits, 36, 58));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodeMinuteFields,
    ::testing::Values(FieldCase{2000y / January / 1d, 0, 0, false, false, false, 6},
                      FieldCase{2099y / December / 31d, 23, 59, false, false, true, 4},
                      FieldCase{2021y / March / 28d, 3, 0, true, true, false, 7},
                      FieldCase{2021y / October / 31d, 2, 0, false, true, false, 7},
                      FieldCase{2024y / February / 29d, 19, 45, false, false, false, 4},
                      FieldCase{2038y / August / 18d, 12, 9, true, false, false, 3}),
    [](const auto& tp) {
        const FieldCase& c = tp.param;
        char name[32];
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite. The last row becomes At2038_08_18_1209, well within the buffer.
        std::snprintf(name, sizeof name, "At%04d_%02u_%02u_%02d%02d",
                      static_cast<int>(c.date.year()), static_cast<unsigned>(c.date.month()),
                      static_cast<unsigned>(c.date.day()), c.hour, c.minute);
        return std::string(name);
    });

TEST(EncodeMinute, RefusesImpossibleMinutes) {
    const MinuteInfo ok{2004y / July / 14d, 10, 37, true, false, false};
    // Every case starts again from the valid minute, so one wrong field alone must cause the
    // throw.
    MinuteInfo bad = ok;
    // 2021 is no leap year. Chrono builds such a date without complaint, and only ok() tells that
    // it does not exist.
    bad.date = 2021y / February / 29d;
    EXPECT_THROW(EncodeMinute(bad), std::invalid_argument);
    bad = ok;
    bad.hour = 24;
    EXPECT_THROW(EncodeMinute(bad), std::invalid_argument);
    bad = ok;
    bad.minute = 60;
    EXPECT_THROW(EncodeMinute(bad), std::invalid_argument);
}

struct DescribeCase {
    const char* what;
    // The minute in which the telegram goes out; the fields below describe the local minute after
    // it. Sent at 23:59 UTC in winter, it describes 01:00 CET.
    UtcMinute sent_during;
    int hour;
    int minute;
    bool summer;
    bool change;
    bool leap;
};

void PrintTo(const DescribeCase& c, std::ostream* os) {
    *os << c.what;
}

class DescribeMinuteAround : public ::testing::TestWithParam<DescribeCase> {};

// A leap second at the end of 2016, at 23:59:60 UTC (00:59:60 CET).
constexpr UtcMinute kLeap2016 = sys_days{2016y / December / 31d} + 23h + 59min;

TEST_P(DescribeMinuteAround, DescribesTheNextMinuteWithItsFlags) {
    const DescribeCase& c = GetParam();
    // Every row gets the same leap minute, so the 2021 rows also show that a leap second of
    // another year sets no flag.
    const MinuteInfo info = DescribeMinute(c.sent_during, kLeap2016);
    EXPECT_EQ(info.hour, c.hour);
    EXPECT_EQ(info.minute, c.minute);
    // The flag belongs to the minute described. Sent at 00:59 UTC on 28 March 2021, the telegram
    // describes 03:00 CEST, so summer is already true while the change is still announced.
    EXPECT_EQ(info.summer, c.summer);
    EXPECT_EQ(info.change_announced, c.change);
    EXPECT_EQ(info.leap_announced, c.leap);
}

// Summer time 2021: from 28 March 01:00 UTC to 31 October 01:00 UTC.
INSTANTIATE_TEST_SUITE_P(
    Table, DescribeMinuteAround,
    ::testing::Values(
        DescribeCase{"spring, hour before not yet", sys_days{2021y / March / 27d} + 23h + 59min, 1,
                     0, false, false, false},
        DescribeCase{"spring, first announced", sys_days{2021y / March / 28d} + 0h + 0min, 1, 1,
                     false, true, false},
        DescribeCase{"spring, last CET minute", sys_days{2021y / March / 28d} + 0h + 59min, 3, 0,
                     true, true, false},
        DescribeCase{"spring, after", sys_days{2021y / March / 28d} + 1h + 0min, 3, 1, true, false,
                     false},
        DescribeCase{"autumn, hour before not yet", sys_days{2021y / October / 30d} + 23h + 59min,
                     2, 0, true, false, false},
        DescribeCase{"autumn, first announced", sys_days{2021y / October / 31d} + 0h + 0min, 2, 1,
                     true, true, false},
        DescribeCase{"autumn, last CEST minute", sys_days{2021y / October / 31d} + 0h + 59min, 2, 0,
                     false, true, false},
        DescribeCase{"autumn, repeated hour", sys_days{2021y / October / 31d} + 1h + 0min, 2, 1,
                     false, false, false},
        DescribeCase{"leap, hour before not yet", kLeap2016 - 60min, 0, 0, false, false, false},
        DescribeCase{"leap, first announced", kLeap2016 - 59min, 0, 1, false, false, true},
        DescribeCase{"leap, the leap minute", kLeap2016, 1, 0, false, false, true},
        DescribeCase{"leap, after", kLeap2016 + 1min, 1, 1, false, false, false}),
    [](const auto& tp) {
        std::string name = tp.param.what;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative char values. "spring,
            // after" becomes spring__after, so texts that differ only in punctuation would clash.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

}  // namespace
