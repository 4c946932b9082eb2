#include "platform/simulated/edge_schedule.h"

#include <gtest/gtest.h>

#include "platform/simulated/demo_run.h"
#include "platform/simulated/line_level.h"

namespace {

using namespace simulated_receiver;
using namespace simulated_receiver_test;
using signal_generator::SignalEdge;
using signal_generator::UtcTime;

// Starts between two pulses, inside a pulse (its end is the first edge) and on a minute mark.
class EdgeScheduleTest : public ::testing::TestWithParam<UtcTime> {};

INSTANTIATE_TEST_SUITE_P(Starts, EdgeScheduleTest,
                         ::testing::Values(kMidMinute, kMidMinute - 300ms,
                                           kMidMinute - 27s - 350ms),
                         [](const auto& tp) {
                             const auto before =
                                 std::chrono::duration_cast<std::chrono::milliseconds>(kMidMinute -
                                                                                       tp.param);
                             return "MidMinuteLess" + std::to_string(before.count()) + "ms";
                         });

TEST_P(EdgeScheduleTest, GivesTheGeneratorsEdgesAsDeadlinesWithoutEnd) {
    const auto expected = Expected(GetParam(), 10min);
    ASSERT_GT(expected.edges.size(), 1000u);

    EdgeSchedule schedule(SignalFrom(GetParam(), kOrigin));
    EXPECT_EQ(schedule.InitialHigh(), expected.initial_high);
    for (const SignalEdge& edge : expected.edges) {
        SCOPED_TRACE(testing::Message() << "edge at " << edge.t_ms << " ms");
        ASSERT_EQ(schedule.Next(), (ScheduledEdge{DueOf(edge), edge.high}));
        schedule.Take();
    }
    EXPECT_GT(schedule.Next().due, kOrigin + 10min);
}

TEST_P(EdgeScheduleTest, LevelChangesExactlyAtEachEdge) {
    const auto expected = Expected(GetParam(), 2min);
    LineLevel level(SignalFrom(GetParam(), kOrigin));

    EXPECT_EQ(level.At(kOrigin - 1h), expected.initial_high);
    bool before = expected.initial_high;
    for (const SignalEdge& edge : expected.edges) {
        ASSERT_EQ(level.At(DueOf(edge) - 1ms), before) << edge.t_ms;
        ASSERT_EQ(level.At(DueOf(edge)), edge.high) << edge.t_ms;
        before = edge.high;
    }
    // Asked out of order, it keeps the latest level.
    EXPECT_EQ(level.At(kOrigin), before);
}

TEST(EdgeSchedule, InsideAPulseTheLineStartsHighAndFallsFirst) {
    EdgeSchedule schedule(SignalFrom(kMidMinute - 300ms, kOrigin));  // 27.050 s
    EXPECT_TRUE(schedule.InitialHigh());
    EXPECT_FALSE(schedule.Next().high);
    EXPECT_LT(schedule.Next().due, kOrigin + 200ms);
}

// Read between two milliseconds, the clocks place the signal so that its edges fall on their
// true instants: the next full second, on the steady clock, is exactly as far off as on the
// system clock.
TEST(EdgeSchedule, SignalStartingBetweenMillisecondsKeepsItsEdgesExact) {
    using namespace std::chrono;
    const auto nextSecond =
        time_point_cast<system_clock::duration>(floor<seconds>(kMidMinute) + 1s);
    const auto utcNow = nextSecond - 200ms - 765'432ns;  // between two pulses
    EdgeSchedule schedule(SignalAtReading(utcNow, kOrigin));
    EXPECT_EQ(schedule.Next().due, kOrigin + 200ms + 765'432ns);
    EXPECT_TRUE(schedule.Next().high);
}

}  // namespace
