#include "timeservice/late_edge_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

struct GridCase {
    const char* name;
    int64_t phaseNs;                // where in the second the grid lies
    std::vector<double> offsetsMs;  // each edge's distance from it, one a second
    std::string taken;              // per edge: 'y' taken, '-' refused
};

// Five clean edges make the grid; then each edge is held to it.
const GridCase kCases[] = {
    {"LateEdgeRefusedOnceSteady", 250'000'000, {0, 0.1, -0.1, 0, 0.2, 45, 0.1}, "yyyyy-y"},
    {"EarlyEdgeRefusedToo", 250'000'000, {0, 0, 0, 0, 0, -8, 0}, "yyyyy-y"},
    {"WithinToleranceTaken", 250'000'000, {0, 0, 0, 0, 0, 2.9, -2.9, 0}, "yyyyyyyy"},
    {"NothingRefusedBeforeTheGridIsSteady", 250'000'000, {0, 0, 45, 0, 0, 0, 0, 0}, "yyyyyyyy"},
    // An edge taken near the tolerance does not unsettle the grid for the late ones after it.
    {"SteadyAfterAnEdgeNearTheTolerance", 250'000'000, {0, 0, 0, 0, 0, 2.9, 20, 0}, "yyyyyy-y"},
    // A receiver jittering more than a few ms never steadies it: all taken, as before.
    {"JitteryReceiverNeverRefused", 250'000'000, {0, 4, -3, 6, 1, 30, -5, 8}, "yyyyyyyy"},
    // Close to the full second, edges on either side of it are one grid.
    {"GridAcrossTheFullSecond", 999'900'000, {0, 0.2, -0.1, 0.15, 0, 10, 0.1}, "yyyyy-y"},
    // The clock was stepped: three edges that agree on a new phase make it the grid.
    {"ClockStepMakesANewGrid", 250'000'000, {0, 0, 0, 0, 0, 40, 40.1, 40, 40.2, 0}, "yyyyy---yy"},
    // Late edges that agree on nothing are no new grid: the old one holds.
    {"ScatteredLateEdgesKeepTheGrid", 250'000'000, {0, 0, 0, 0, 0, 12, 40, 25, 7, 0}, "yyyyy----y"},
};

class LateEdgeFilterTest : public testing::TestWithParam<GridCase> {};

INSTANTIATE_TEST_SUITE_P(Edges, LateEdgeFilterTest, testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_P(LateEdgeFilterTest, HoldsEdgesToTheGrid) {
    const GridCase& c = GetParam();
    LateEdgeFilter filter;
    std::string taken;
    int64_t second = 1'700'000'000;
    for (double ms : c.offsetsMs) {
        const int64_t ns = second++ * kNsPerSecond + c.phaseNs + static_cast<int64_t>(ms * 1e6);
        taken += filter.Accept(ns) ? 'y' : '-';
    }
    EXPECT_EQ(taken, c.taken);
}

}  // namespace
