#include <gtest/gtest.h>

#include <chrono>

#include "timeservice/leap_announcement.h"

namespace {

int64_t Utc(int y, unsigned mo, unsigned d, int h, int mi) {
    using namespace std::chrono;
    const sys_seconds t = sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi};
    return t.time_since_epoch().count();
}

struct LeapCase {
    const char* name;
    int64_t minuteUtc;
    bool leapBit;
    bool previousLeapBit;
    LeapWarning expected;
};

class LeapToPassTest : public ::testing::TestWithParam<LeapCase> {};

TEST_P(LeapToPassTest, PassesOnlyAConfirmedFlagInTheMonthsLastHour) {
    const LeapCase& c = GetParam();
    EXPECT_EQ(LeapToPass(c.minuteUtc, c.leapBit, c.previousLeapBit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeapToPassTest,
    ::testing::Values(
        LeapCase{"EndOfJune", Utc(2015, 6, 30, 23, 2), true, true, LeapWarning::kInsert},
        LeapCase{"LastMinuteOfDecember", Utc(2016, 12, 31, 23, 59), true, true,
                 LeapWarning::kInsert},
        LeapCase{"EndOfFebruaryInALeapYear", Utc(2024, 2, 29, 23, 30), true, true,
                 LeapWarning::kInsert},
        LeapCase{"MidMonthFlag", Utc(2015, 6, 15, 23, 30), true, true, LeapWarning::kNone},
        LeapCase{"HourBeforeTheLastHour", Utc(2015, 6, 30, 22, 59), true, true, LeapWarning::kNone},
        LeapCase{"SingleFlaggedTelegram", Utc(2015, 6, 30, 23, 30), true, false,
                 LeapWarning::kNone},
        LeapCase{"FlagDroppedAgain", Utc(2015, 6, 30, 23, 30), false, true, LeapWarning::kNone},
        LeapCase{"AfterTheLeap", Utc(2015, 7, 1, 0, 0), true, true, LeapWarning::kNone}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
