#include "main/grid_continuity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using V = MinuteContinuity::Verdict;
constexpr int64_t kMin = 60'000'000;

struct Offer {
    int64_t utcMinute;
    int64_t markUs;
    V expected;
};

struct Case {
    std::string name;
    std::vector<Offer> offers;
};

class MinuteContinuityCases : public ::testing::TestWithParam<Case> {};

TEST_P(MinuteContinuityCases, Verdicts) {
    MinuteContinuity c;
    int i = 0;
    for (const Offer& o : GetParam().offers) {
        EXPECT_EQ(c.Offer(o.utcMinute, o.markUs), o.expected) << "offer " << i;
        ++i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Telegrams, MinuteContinuityCases,
    ::testing::Values(
        Case{"FirstIsHeldNextConfirmsThenRuns",
             {{100, 0, V::kHeld}, {101, kMin, V::kConfirms}, {102, 2 * kMin, V::kFits}}},
        Case{"ConfirmationAcrossLostMinutes", {{100, 0, V::kHeld}, {104, 4 * kMin, V::kConfirms}}},
        Case{"WrongOneBetweenGoodOnesIsNotShown",
             {{100, 0, V::kHeld},
              {101, kMin, V::kConfirms},
              {140, 2 * kMin, V::kHeld},
              {103, 3 * kMin, V::kFits}}},
        Case{"TwoWrongOnesThatDisagreeAreBothHeld",
             {{100, 0, V::kHeld}, {300, kMin, V::kHeld}, {17, 2 * kMin, V::kHeld}}},
        Case{"MinuteThatDoesNotFollowIsHeld",
             {{100, 0, V::kHeld}, {101, kMin, V::kConfirms}, {102, kMin + kMin / 2, V::kHeld}}},
        Case{"LeapSecondStillFits", {{100, 0, V::kHeld}, {101, kMin + 1'000'000, V::kConfirms}}},
        // The PC slept: the steady clock missed an hour, two new telegrams agree with each
        // other and replace the running time.
        Case{"AgreeingPairOutvotesAnOldRunningTime",
             {{100, 0, V::kHeld},
              {101, kMin, V::kConfirms},
              {162, 2 * kMin, V::kHeld},
              {163, 3 * kMin, V::kConfirms},
              {164, 4 * kMin, V::kFits}}},
        Case{"RunningTimeExpiresAfterADay",
             {{100, 0, V::kHeld}, {101, kMin, V::kConfirms}, {101 + 1500, 1501 * kMin, V::kHeld}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
