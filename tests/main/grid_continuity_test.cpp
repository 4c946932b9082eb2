#include "main/grid_continuity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/telegram_bits.h"

namespace {

using V = MinuteContinuity::Verdict;
constexpr int64_t kMin = 60'000'000;
constexpr int64_t kBase = 22'000'000;  // a minute of 2011, in minutes since 1970

// One telegram offered: the minute it reads, where it lies on the steady clock (in minutes),
// the run of the grid it was read on, whether a bit was mended; and the verdict expected.
struct Offer {
    int64_t utcMinute;
    double atMinute;
    uint32_t run;
    bool mended;
    V expected;
};

struct Case {
    std::string name;
    std::vector<Offer> offers;
};

MinuteContinuity::Reading ReadingOf(const Offer& o) {
    MinuteContinuity::Reading r;
    r.utcMinute = kBase + o.utcMinute;
    r.markUs = static_cast<int64_t>(o.atMinute * kMin);
    r.run = o.run;
    r.runSecond = static_cast<int64_t>(o.atMinute * 60);
    r.mended = o.mended;
    r.zoneMinutes = 60;
    r.timeBits = TimeBits(r.utcMinute, r.zoneMinutes);
    return r;
}

class MinuteContinuityCases : public ::testing::TestWithParam<Case> {};

TEST_P(MinuteContinuityCases, Verdicts) {
    MinuteContinuity c;
    int i = 0;
    for (const Offer& o : GetParam().offers) {
        EXPECT_EQ(c.Offer(ReadingOf(o)), o.expected) << "offer " << i;
        ++i;
    }
}

// n consecutive offers from minute `at` on, reading `first` onwards, all with one verdict.
std::vector<Offer> Run(int64_t first, int at, int n, uint32_t run, V v) {
    std::vector<Offer> offers;
    for (int i = 0; i < n; ++i) {
        offers.push_back({first + i, static_cast<double>(at + i), run, false, v});
    }
    return offers;
}

std::vector<Offer> Join(std::vector<std::vector<Offer>> parts) {
    std::vector<Offer> all;
    for (auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Telegrams, MinuteContinuityCases,
    ::testing::Values(
        Case{"FirstIsHeldNextConfirmsThenRuns",
             {{100, 0, 1, false, V::kHeld},
              {101, 1, 1, false, V::kConfirms},
              {102, 2, 1, false, V::kFits}}},
        Case{"ConfirmationAcrossLostMinutes",
             {{100, 0, 1, false, V::kHeld}, {104, 4, 1, false, V::kConfirms}}},
        Case{"WrongOneBetweenGoodOnesIsNotShown",
             {{100, 0, 1, false, V::kHeld},
              {101, 1, 1, false, V::kConfirms},
              {140, 2, 1, false, V::kHeld},
              {103, 3, 1, false, V::kFits}}},
        Case{"TwoWrongOnesThatDisagreeAreBothHeld",
             {{100, 0, 1, false, V::kHeld},
              {300, 1, 1, false, V::kHeld},
              {17, 2, 1, false, V::kHeld}}},
        Case{"LeapSecondStillFits",
             {{100, 0, 1, false, V::kHeld}, {101, 1 + 1.0 / 60, 1, false, V::kConfirms}}},
        // A repeated fault that agrees with itself never replaces a running time that the grid
        // still follows, however long it lasts; the running time goes on behind it.
        Case{"RepeatedFaultOnAnUnbrokenGridIsNeverShown",
             Join({{{100, 0, 1, false, V::kHeld}, {101, 1, 1, false, V::kConfirms}},
                   Run(702, 2, 30, 1, V::kHeld),
                   Run(132, 32, 1, 1, V::kFits)})},
        Case{"MendedTelegramsNeverEstablishATime",
             {{100, 0, 1, true, V::kHeld},
              {101, 1, 1, true, V::kHeld},
              {102, 2, 1, false, V::kHeld},
              {103, 3, 1, false, V::kConfirms}}},
        // After a break of the grid (the PC slept: the steady clock missed an hour) two new
        // telegrams that agree with each other replace the running time.
        Case{"AgreeingPairAfterABreakReplacesTheRunningTime",
             {{100, 0, 1, false, V::kHeld},
              {101, 1, 1, false, V::kConfirms},
              {162, 2, 2, false, V::kHeld},
              {163, 3, 2, false, V::kConfirms},
              {164, 4, 2, false, V::kFits}}},
        Case{"AfterABreakTheSteadyClockStillCarriesTheRunningTime",
             {{100, 0, 1, false, V::kHeld},
              {101, 1, 1, false, V::kConfirms},
              {105, 5, 2, false, V::kFits}}},
        // A PC clock 0.03 % slow measures the minutes across a break a little short.
        Case{"SlowSteadyClockAcrossABreakStillCarriesTheRunningTime",
             {{100, 0, 1, false, V::kHeld},
              {101, 1, 1, false, V::kConfirms},
              {105, 1 + 4 * 0.9997, 2, false, V::kFits}}},
        Case{"SlowSteadyClockStillConfirmsAPairAcrossABreak",
             {{100, 0, 1, false, V::kHeld}, {101, 0.9997, 2, false, V::kConfirms}}},
        Case{"AcrossABreakTheRunningTimeExpiresAfterADay",
             {{100, 0, 1, false, V::kHeld},
              {101, 1, 1, false, V::kConfirms},
              {101 + 1500, 1501, 2, false, V::kHeld}}},
        // A running time seven minutes wrong on an unbroken grid: the true telegrams differ from
        // it in bits that change from minute to minute, and after a quarter of an hour of them,
        // none agreeing, they take over.
        Case{"LastingCleanDisagreementThatChangesTakesOver",
             Join({{{107, 0, 1, false, V::kHeld}, {108, 1, 1, false, V::kConfirms}},
                   Run(102, 2, 14, 1, V::kHeld),
                   Run(116, 16, 1, 1, V::kConfirms),
                   Run(117, 17, 1, 1, V::kFits)})}),
    [](const auto& tp) { return tp.param.name; });

TEST(TimeBits, MatchTheTelegramOfTheFourteenthOfJuly2004) {
    // 10:37 CEST on Wednesday 14 July 2004: the 1 bits of the worked minute, parities aside.
    const int64_t utcMinute = 18'163'237;  // 08:37 UTC
    uint64_t expected = 0;
    for (const int s : {21, 22, 23, 25, 26, 33, 38, 40, 42, 43, 45, 46, 47, 52}) {
        expected |= uint64_t{1} << s;
    }
    EXPECT_EQ(TimeBits(utcMinute, 120), expected);
}

}  // namespace
