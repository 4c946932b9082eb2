/*
 * Checks how MendTelegram repairs a received 59-bit minute in place. One fixed summer minute is
 * encoded as the reference, copied into decoder values with a margin for each bit, and then
 * damaged as the case asks. The return value is compared first, and the bits must equal the
 * reference again only where a repair is expected.
 */
#include "main/grid_telegram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "main/grid_decoder.h"
#include "signal_generator/telegram_bits.h"

namespace {

using namespace std::chrono;
namespace sg = signal_generator;

constexpr uint8_t kUnread = GridDecoder::kUnreadable;

struct Change {
    int bit;
    uint8_t value;   // 0, 1 or kUnread; 2 turns the bit over
    // Higher is surer: wrong bits at 5 or 10 are expected to be turned back, those at 60 or 100 to
    // make the mend fail.
    uint8_t margin;  // how sure the reception was of it
};

struct Case {
    std::string name;
    std::vector<Change> changes;
    // When false, only the refusal is checked, not what the call left in the bits.
    bool mends;
};

class MendTelegramCases : public ::testing::TestWithParam<Case> {};

TEST_P(MendTelegramCases, MendsOnlyWhatTheParityAndTheMarginsAllow) {
    sg::MinuteInfo info;
    info.date = 2004y / July / 14;
    info.hour = 10;
    info.minute = 37;
    info.summer = true;
    const auto sent = sg::EncodeMinute(info);
    std::array<uint8_t, 59> bits{};
    std::array<uint8_t, 59> margins{};
    for (size_t i = 0; i < 59; ++i) {
        bits[i] = sent[i] ? GridDecoder::kOne : GridDecoder::kZero;
        // Untouched bits count as sure, so the doubtful ones are just those a case names.
        margins[i] = 100;
    }
    for (const Change& c : GetParam().changes) {
        auto& bit = bits[static_cast<size_t>(c.bit)];
        // Turning over needs the bit to be 0 or 1 still, so a case must not mark it unread first.
        bit = c.value == 2 ? static_cast<uint8_t>(1 - bit) : c.value;
        margins[static_cast<size_t>(c.bit)] = c.margin;
    }
    ASSERT_EQ(MendTelegram(bits, margins), GetParam().mends);
    if (GetParam().mends) {
        for (size_t i = 0; i < 59; ++i) {
            // Unread bits that carry no time come back as 0; the generator sends 0 there.
            EXPECT_EQ(bits[i], sent[i] ? 1 : 0) << "bit " << i;
        }
    }
}

// For 14 July 2004, a Wednesday, bits 36 to 58 hold eight ones. Turning bit 40 leaves seven, which
// breaks the even parity; bits 41 and 46 are given the values they already had, so only their
// margins change.
INSTANTIATE_TEST_SUITE_P(
    Telegrams, MendTelegramCases,
    ::testing::Values(
        Case{"CleanTelegramStaysAsItIs", {}, true},
        Case{"UnreadBitFilledFromTheParity", {{23, kUnread, 0}}, true},
        Case{"UnreadParityBitFilled", {{58, kUnread, 0}}, true},
        Case{"TwoUnreadInOneGroupCannotBeMended", {{36, kUnread, 0}, {50, kUnread, 0}}, false},
        Case{"OneUnreadInEachGroupIsMended",
             {{22, kUnread, 0}, {30, kUnread, 0}, {45, kUnread, 0}},
             true},
        Case{"DoubtfulWrongBitIsTurnedOver", {{40, 2, 5}}, true},
        Case{"OnlyTheLeastSureBitIsTurned", {{40, 2, 5}, {41, 0, 20}, {46, 1, 30}}, true},
        Case{"SureWrongBitIsNotTouched", {{40, 2, 60}}, false},
        Case{"SureWrongBitInAnotherGroupStillFails", {{22, 2, 5}, {33, 2, 100}}, false},
        Case{"UnreadBitsWithoutTimeDoNotMatter",
             {{3, kUnread, 0}, {15, kUnread, 0}, {19, kUnread, 0}},
             true},
        Case{"ZoneBitFromTheOtherOne", {{17, kUnread, 0}}, true},
        Case{"BothZoneBitsUnreadFail", {{17, kUnread, 0}, {18, kUnread, 0}}, false},
        Case{"DoubtfulZoneBitIsTurned", {{18, 2, 10}}, true},
        Case{"TwoSureZoneBitsOfOneFail", {{18, 2, 100}}, false},
        Case{"TwoSureZoneBitsOfZeroFail", {{17, 2, 100}}, false},
        Case{"SureStartBitOfZeroFails", {{20, 0, 100}}, false},
        Case{"DoubtfulFrameBitsAreSet", {{0, 1, 10}, {20, kUnread, 0}}, true}),
    [](const auto& tp) { return tp.param.name; });

}  // namespace
