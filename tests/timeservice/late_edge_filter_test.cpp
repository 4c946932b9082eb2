#include "timeservice/late_edge_filter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

// `count` edges at `ms` from the grid, for each pair.
std::vector<double> Runs(std::initializer_list<std::pair<double, int>> runs) {
    std::vector<double> out;
    for (const auto& [ms, count] : runs) {
        out.insert(out.end(), static_cast<size_t>(count), ms);
    }
    return out;
}
std::vector<double> Then(std::vector<double> a, std::initializer_list<double> b) {
    a.insert(a.end(), b);
    return a;
}

struct GridCase {
    const char* name;
    int64_t phaseNs;                // where in the second the grid lies
    std::vector<double> offsetsMs;  // each edge's distance from it, one a second
    std::string taken;              // per edge: 'y' taken, '-' refused
};

const std::string kTen(10, 'y');  // the clean edges that make the grid

const GridCase kCases[] = {
    {"LateEdgeRefusedOnceSteady", 250'000'000, Then(Runs({{0, 4}, {0.2, 2}, {-0.1, 4}}), {45, 0.1}),
     kTen + "-y"},
    {"WithinToleranceTaken", 250'000'000, Then(Runs({{0, 10}}), {2.9, 2.5, 0}), kTen + "yyy"},
    {"NothingRefusedBeforeTheGridIsSteady", 250'000'000, {0, 0, 45, 0, 0, 30}, "yyyyyy"},
    // A machine busy for a while: the edges stamped on time keep the grid where it was, and
    // every late one is refused however many there are.
    {"LoadedMachine", 250'000'000, Then(Runs({{0, 10}}), {7, 0.2, 12, 6, 0, 20, 0.5, 9, 15, 8, 4}),
     kTen + "-y--y-y----"},
    // A receiver jittering more than a millisecond or so is not held to a grid: all taken.
    {"JitteryReceiverNeverRefused",
     250'000'000,
     {0, 4, -3, 6, 1, 30, -5, 8, -9, 3, 12, -2, 7, -7},
     std::string(14, 'y')},
    // Close to the full second, edges on either side of it are one grid.
    {"GridAcrossTheFullSecond", 999'900'000, Then(Runs({{0, 3}, {0.2, 3}, {-0.1, 4}}), {10, 0.15}),
     kTen + "-y"},
    // The clock was stepped: a step back is taken at once, a step on once the window holds
    // edges of the new phase only.
    {"ClockStepBackTakenAtOnce", 250'000'000, Runs({{0, 10}, {-40, 3}}), kTen + "yyy"},
    {"ClockStepOnTakenOnceTheWindowHasMovedOn", 250'000'000, Runs({{0, 10}, {40, 11}}),
     kTen + std::string(9, '-') + "yy"},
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
