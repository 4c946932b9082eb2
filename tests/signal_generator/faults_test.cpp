/*
 * Generates a short clean signal, adds faults to it, and checks the exact edge times and the
 * record kept for each minute. Times are milliseconds from the start of the run. Minutes and
 * seconds in the fault lists count from 0, and CleanRun starts on a whole minute, so {1, 5} is the
 * pulse at 60000 + 5000 = 65000. Faults that strike a whole series of edges share one
 * parameterized test that compares a window of the edge list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "signal_generator/generate.h"

namespace {

using namespace signal_generator;
using namespace std::chrono;

// Starts at a whole minute: 14 July 2004, 10:36:00 CEST, sending 10:37.
GeneratorOptions CleanRun(Millis duration = 2min) {
    GeneratorOptions options;
    options.start = GermanLocalStart{local_days{2004y / July / 14d} + 10h + 36min};
    options.duration = duration;
    return options;
}

bool HasEdgeAt(const std::vector<int64_t>& times, int64_t t) {
    return std::find(times.begin(), times.end(), t) != times.end();
}

TEST(Faults, LostPulseLeavesOutBothEdgesOfThatSecond) {
    GeneratorOptions options = CleanRun();
    options.lost_pulses = {{1, 5}};
    const GeneratedSignal signal = Generate(options);
    const std::vector<int64_t> times = signal.EdgeTimes();

    EXPECT_EQ(times.size(), GenerateEdges(CleanRun()).size() - 2);
    EXPECT_FALSE(HasEdgeAt(times, 65000));
    EXPECT_TRUE(HasEdgeAt(times, 64000));
    EXPECT_TRUE(HasEdgeAt(times, 66000));
    EXPECT_TRUE(signal.minutes[0].Intact());
    EXPECT_EQ(signal.minutes[1].lost_pulses, 1);
    EXPECT_FALSE(signal.minutes[1].Intact());
}

// A minute's mark is the first edge of the minute after it. Losing second 0 of minute 1 therefore
// takes away the mark at 60000, and it is minute 0 that ends up without a mark and not intact.
TEST(Faults, LostFirstPulseMovesTheMarkAway) {
    GeneratorOptions options = CleanRun();
    options.lost_pulses = {{1, 0}};
    const GeneratedSignal signal = Generate(options);
    EXPECT_FALSE(signal.minutes[0].mark_edge_ms.has_value());
    EXPECT_FALSE(signal.minutes[0].Intact());
}

TEST(Faults, FlippedBitChangesThePulseAndBreaksParity) {
    GeneratorOptions options = CleanRun();
    options.flipped_bits = {{0, 28}};  // the minute parity, a 1 in 10:37
    const GeneratedSignal signal = Generate(options);
    const std::vector<int64_t> times = signal.EdgeTimes();
    // A 1 lasts 200 ms and a 0 lasts 100 ms, so the flip from 1 to 0 moves the pulse's end from
    // 28200 to 28100.
    EXPECT_TRUE(HasEdgeAt(times, 28100));
    EXPECT_FALSE(HasEdgeAt(times, 28200));
    EXPECT_FALSE(signal.minutes[0].bits[28]);
    EXPECT_EQ(signal.minutes[0].flipped_bits, 1);
    EXPECT_FALSE(signal.minutes[0].Intact());
    EXPECT_TRUE(signal.minutes[1].Intact());
    // What the minute describes is still the true time; only the bits are damaged.
    EXPECT_EQ(signal.minutes[0].sent.minute, 37);
}

struct SpikeCase {
    const char* what;
    Spike spike;
    std::vector<SignalEdge> first_edges;  // with rising pulses
};

// A spike {start, length} inverts the line for its length. In a pause it adds a pulse, in a pulse
// a gap. Where it touches a pulse's edge the two merge: {100, 20} moves the end from 100 to 120,
// and {980, 20} joins the pulse that starts at 1000, so the rise is at 980 and no edge is left at
// 1000.
TEST(Faults, SpikesAddABriefChangeOfTheLine) {
    // Second 0 of 10:37 is a 0 bit: its pulse is 0..100 ms.
    const SpikeCase cases[] = {
        {"in a pause", {500, 25}, {{0, true}, {100, false}, {500, true}, {525, false}}},
        {"in a pulse", {30, 20}, {{0, true}, {30, false}, {50, true}, {100, false}}},
        {"from a pulse's end", {100, 20}, {{0, true}, {120, false}, {1000, true}}},
        {"over a pulse's start", {980, 20}, {{0, true}, {100, false}, {980, true}, {1100, false}}},
    };
    for (const SpikeCase& c : cases) {
        GeneratorOptions options = CleanRun();
        options.spikes = {c.spike};
        const GeneratedSignal signal = Generate(options);
        // Has to be fatal: with fewer edges the iterator range below would run past the end of the
        // list.
        ASSERT_GE(signal.edges.size(), c.first_edges.size()) << c.what;
        const std::vector<SignalEdge> first(signal.edges.begin(),
                                            signal.edges.begin() + c.first_edges.size());
        EXPECT_EQ(first, c.first_edges) << c.what;
        EXPECT_EQ(signal.minutes[0].spikes, 1) << c.what;
        EXPECT_FALSE(signal.minutes[0].Intact()) << c.what;
    }
}

TEST(Faults, JitterIsBoundedRepeatableAndKeptPerMinute) {
    // Half a second before a whole minute, so that no edge can be pushed out of the run.
    GeneratorOptions clean_options = CleanRun();
    // The run starts in second 59 of minute 0, which has no pulse. Minute 1 begins at 500 and
    // minute 2 at 60500.
    clean_options.start =
        GermanLocalStart{local_days{2004y / July / 14d} + 10h + 35min + 59s + 500ms};
    GeneratorOptions options = clean_options;
    options.jitter = {2024, 15};
    const std::vector<int64_t> clean = GenerateEdges(clean_options);
    const std::vector<int64_t> jittered = GenerateEdges(options);
    // Edges are compared by index below, which needs lists of equal length.
    ASSERT_EQ(jittered.size(), clean.size());
    bool moved = false;
    for (size_t i = 0; i < clean.size(); ++i) {
        EXPECT_LE(std::abs(jittered[i] - clean[i]), 15) << i;
        moved |= jittered[i] != clean[i];
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(GenerateEdges(options), jittered);

    // The same seed gives the same edges on every standard library.
    const std::vector<int64_t> first(jittered.begin(), jittered.begin() + 4);
    // Without jitter these edges lie at 500, 600, 1500 and 1600, so the shifts are +15, +15, -14
    // and -6.
    EXPECT_EQ(first, (std::vector<int64_t>{515, 615, 1486, 1594}));

    // A fault in one minute does not reshuffle the next minute's jitter.
    GeneratorOptions faulty = options;
    faulty.lost_pulses = {{1, 3}};
    faulty.spikes = {{30700, 20}};
    const std::vector<int64_t> with_faults = GenerateEdges(faulty);
    // The cut at 60000 lies in second 59 of minute 1, which has no pulse, so jitter of up to 15 ms
    // cannot carry an edge across it.
    const auto next_minute = [](const std::vector<int64_t>& times) {
        return std::vector<int64_t>(
            std::find_if(times.begin(), times.end(), [](int64_t t) { return t >= 60000; }),
            times.end());
    };
    EXPECT_NE(with_faults, jittered);
    EXPECT_EQ(next_minute(with_faults), next_minute(jittered));

    options.jitter.seed = 2025;
    EXPECT_NE(GenerateEdges(options), jittered);
}

TEST(Faults, DropoutSilencesTheLineAndCutsPulsesItOverlaps) {
    GeneratorOptions options = CleanRun();
    // From inside the pulse of second 10 (a 0) to inside that of second 20 (always a 1).
    options.dropouts = {{10050, 20050}};
    const GeneratedSignal signal = Generate(options);
    const std::vector<int64_t> times = signal.EdgeTimes();
    const auto first = std::find(times.begin(), times.end(), 10000);
    ASSERT_NE(first, times.end());
    const std::vector<int64_t> around(first, first + 4);
    // The pulse of second 10 is cut short at 10050. The line comes back inside the pulse of second
    // 20, so it rises at 20050 and falls at the regular 20200.
    EXPECT_EQ(around, (std::vector<int64_t>{10000, 10050, 20050, 20200}));
    EXPECT_TRUE(signal.minutes[0].dropout);
    EXPECT_FALSE(signal.minutes[0].Intact());
    EXPECT_TRUE(signal.minutes[1].Intact());

    // This silence covers the whole pulse from 60000 to 60100, so minute 0 loses its mark, while
    // second 1 at 61000 is untouched.
    options.dropouts = {{59500, 60500}};
    const GeneratedSignal over_mark = Generate(options);
    EXPECT_FALSE(over_mark.minutes[0].mark_edge_ms.has_value());
    EXPECT_FALSE(HasEdgeAt(over_mark.EdgeTimes(), 60000));
    EXPECT_FALSE(HasEdgeAt(over_mark.EdgeTimes(), 60100));
    EXPECT_TRUE(HasEdgeAt(over_mark.EdgeTimes(), 61000));
}

// The faults of a time base or a steady interferer, seen on the edges around them. Second 20 is
// always a 1 (0..200 ms) and 19 a 0 here; second 0 of every minute is a 0 (0..100 ms).
struct SteadyFaultCase {
    const char* name;
    void (*apply)(GeneratorOptions&);
    int64_t from_ms;  // the edges in from..to of the list
    int64_t to_ms;
    std::vector<int64_t> expected;
};

class SteadyFaults : public ::testing::TestWithParam<SteadyFaultCase> {};

TEST_P(SteadyFaults, MoveOrAddTheEdgesTheyShould) {
    const SteadyFaultCase& c = GetParam();
    GeneratorOptions options = CleanRun();
    // The fault is set here by the case's own function. For the fast time base, 1000 ppm of 60000
    // ms are 60 ms, so that edge is expected at 60060.
    c.apply(options);
    std::vector<int64_t> times = GenerateEdges(options);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    // The order is checked on the full list before this. The window keeps from_ms and leaves out
    // to_ms, so one that ends at 21000 does not show the pulse of second 21.
    std::erase_if(times, [&](int64_t t) { return t < c.from_ms || t >= c.to_ms; });
    EXPECT_EQ(times, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteadyFaults,
    ::testing::Values(SteadyFaultCase{"SpikeTrainAtTheSamePhaseOfEverySecond",
                                      [](GeneratorOptions& o) {
                                          // From 19000 up to 21000, a spike of 6 ms at 500 ms into
                                          // the second: 19500 to 19506 and 20500 to 20506.
                                          o.spike_trains = {{19000, 21000, 500, 6}};
                                      },
                                      19000,
                                      21000,
                                      {19000, 19100, 19500, 19506, 20000, 20200, 20500, 20506}},
                      SteadyFaultCase{"SpikeTrainEndsWhereItIsToldTo",
                                      [](GeneratorOptions& o) {
                                          o.spike_trains = {{0, 20000, 500, 6}};
                                      },
                                      20000,
                                      21000,
                                      {20000, 20200}},
                      SteadyFaultCase{"GapInsideEveryPulse",
                                      [](GeneratorOptions& o) {
                                          // Counted from the start of the pulse: low from 20076 to
                                          // 20082, then high again until 20200.
                                          o.pulse_gaps = {{76, 6}};
                                      },
                                      20000,
                                      21000,
                                      {20000, 20076, 20082, 20200}},
                      SteadyFaultCase{"GapThatReachesThePulsesEndEndsIt",
                                      [](GeneratorOptions& o) {
                                          // The gap would last until 110 ms, past the end of this
                                          // 100 ms pulse, so the pulse ends at 90 and does not
                                          // rise again.
                                          o.pulse_gaps = {{90, 20}};
                                      },
                                      60000,
                                      61000,
                                      {60000, 60090}},
                      SteadyFaultCase{"GapPastAShortPulseLeavesItAlone",
                                      [](GeneratorOptions& o) {
                                          o.pulse_gaps = {{150, 6}};
                                      },
                                      60000,
                                      61000,
                                      {60000, 60100}},
                      SteadyFaultCase{"SlipForwardMovesEveryLaterEdge",
                                      [](GeneratorOptions& o) {
                                          // Seconds 21 and later come 2000 ms late: 21000 turns
                                          // into 23000, and 22000 falls out of the window at
                                          // 24000.
                                          o.slips = {{20500, 2000}};
                                      },
                                      20000,
                                      24000,
                                      {20000, 20200, 23000, 23200}},
                      SteadyFaultCase{"SlipBackLosesTheEdgesItJumpsOver",
                                      [](GeneratorOptions& o) {
                                          // Times after the slip shrink by 2000. Second 21 would
                                          // land at 19000 and second 22 at 20000, both before the
                                          // slip at 20500, so they are lost; second 23 comes at
                                          // 21000.
                                          o.slips = {{20500, -2000}};
                                      },
                                      20000,
                                      22000,
                                      {20000, 20200, 21000, 21200}},
                      SteadyFaultCase{"FastTimeBase",
                                      [](GeneratorOptions& o) { o.fast_ppm = 1000; },
                                      59000,
                                      61000,
                                      {60060, 60160}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Faults, SlipsThatOverlapAreRefused) {
    GeneratorOptions options = CleanRun();
    // Going back 2000 ms at 30000 skips the edges up to 32000. A second slip at 31000 falls inside
    // that stretch and is refused; at 32000, right at its end, it is accepted.
    options.slips = {{30000, -2000}, {31000, -3000}};
    EXPECT_THROW(Generate(options), std::invalid_argument);
    options.slips = {{30000, -2000}, {32000, -3000}};
    const std::vector<int64_t> times = GenerateEdges(options);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
}

TEST(Faults, MinutesATimeBaseFaultTouchesAreNotIntact) {
    GeneratorOptions options = CleanRun();
    // 90000 lies in minute 1, which runs from 60000 to 120000, so minute 0 before it stays intact.
    options.slips = {{90000, 1000}};
    const GeneratedSignal signal = Generate(options);
    EXPECT_TRUE(signal.minutes[0].Intact());
    EXPECT_TRUE(signal.minutes[1].slipped);
    EXPECT_FALSE(signal.minutes[1].Intact());
}

}  // namespace
