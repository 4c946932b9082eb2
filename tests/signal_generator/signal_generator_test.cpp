/*
 * Compares generated signals with what the options ask for, down to the millisecond, and checks
 * the record of each minute. Generate builds a bounded run at once, while SignalGenerator hands
 * out the same edges in chunks, one NextMinute call after another. Times count from the start of
 * the run, so a minute already under way at the start has a negative start_ms. What a minute sends
 * is the time at its end: the one that begins at 10:36 sends 10:37.
 */
#include "signal_generator/signal_generator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "signal_generator/generate.h"

namespace {

using namespace signal_generator;
using namespace std::chrono;

struct Pulse {
    int64_t begin;
    int64_t length;
};

// Pairs the edges of a run that starts between pulses into pulses.
std::vector<Pulse> Pulses(const GeneratedSignal& signal) {
    std::vector<Pulse> pulses;
    // A last edge without a partner is left out, such as the mark at 180000 that closes a
    // three-minute run: 355 edges give 177 pulses.
    for (size_t i = 0; i + 1 < signal.edges.size(); i += 2) {
        pulses.push_back({signal.edges[i].t_ms, signal.edges[i + 1].t_ms - signal.edges[i].t_ms});
    }
    return pulses;
}

GeneratorOptions GermanStart(LocalTime local, Millis duration,
                             RepeatedHour repeated = RepeatedHour::kSummerTime) {
    GeneratorOptions options;
    options.start = GermanLocalStart{local, repeated};
    options.duration = duration;
    return options;
}

TEST(Generate, ThreeWholeMinutesEndWithTheThirdMark) {
    const GeneratedSignal signal =
        Generate(GermanStart(local_days{2004y / July / 14d} + 10h + 36min, 3min));

    // This is the level before the edge at 0; the rise of the first pulse is itself in the list,
    // as edges[0].
    EXPECT_FALSE(signal.initial_high);
    // 59 pulses a minute, and the leading edge of the fourth minute's first pulse at 180000.
    ASSERT_EQ(signal.edges.size(), 3u * 59u * 2u + 1u);
    for (size_t i = 0; i < signal.edges.size(); ++i) {
        EXPECT_EQ(signal.edges[i].high, i % 2 == 0) << i;
    }
    EXPECT_EQ(signal.edges.back().t_ms, 180000);

    const std::vector<Pulse> pulses = Pulses(signal);
    ASSERT_EQ(signal.minutes.size(), 3u);
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE("minute " + std::to_string(m));
        const MinuteRecord& minute = signal.minutes[static_cast<size_t>(m)];
        EXPECT_TRUE(minute.Intact()) << m;
        EXPECT_EQ(minute.start_ms, 60000 * m);
        EXPECT_EQ(minute.end_ms, 60000 * (m + 1));
        EXPECT_EQ(minute.mark_edge_ms, 60000 * (m + 1));
        EXPECT_EQ(minute.sent.hour, 10);
        EXPECT_EQ(minute.sent.minute, 37 + m);
        // Seconds 0..58 pulsed at the whole second, 100 or 200 ms after their bit; none in 59.
        for (int s = 0; s < 59; ++s) {
            SCOPED_TRACE("second " + std::to_string(s));
            // Second 59 has no pulse, so a minute takes 59 places in the list, not 60.
            const Pulse& pulse = pulses[static_cast<size_t>(59 * m + s)];
            EXPECT_EQ(pulse.begin, 60000 * m + 1000 * s);
            EXPECT_EQ(pulse.length, minute.bits[static_cast<size_t>(s)] ? 200 : 100);
        }
    }
    EXPECT_EQ(signal.minutes[0].bits, EncodeMinute(signal.minutes[0].sent));
}

TEST(Generate, MidMinuteStartInsideAPulseBeginsWithItsEnd) {
    // 10:36:30.050 is 50 ms into the pulse of second 30; bit 30 of 10:37 is 0 (100 ms).
    GeneratorOptions options =
        GermanStart(local_days{2004y / July / 14d} + 10h + 36min + 30s + 50ms, 2min);
    const GeneratedSignal signal = Generate(options);
    EXPECT_TRUE(signal.initial_high);
    ASSERT_FALSE(signal.edges.empty());
    // 50 ms of the 100 ms pulse are left, so it falls at 50; second 31 begins 1000 - 50 = 950 ms
    // into the run.
    EXPECT_EQ(signal.edges[0], (SignalEdge{50, false}));
    EXPECT_EQ(signal.edges[1], (SignalEdge{950, true}));

    ASSERT_EQ(signal.minutes.size(), 2u);
    EXPECT_FALSE(signal.minutes[0].whole);
    EXPECT_FALSE(signal.minutes[0].Intact());
    // The minute began 30050 ms before the run, so its mark comes at 60000 - 30050 = 29950.
    EXPECT_EQ(signal.minutes[0].start_ms, -30050);
    EXPECT_EQ(signal.minutes[0].mark_edge_ms, 29950);
    EXPECT_TRUE(signal.minutes[1].Intact());
    EXPECT_EQ(signal.minutes[1].sent.minute, 38);
    EXPECT_EQ(signal.minutes[1].mark_edge_ms, 89950);

    // Turning the direction round inverts the levels, the starting level included, and leaves the
    // times as they were.
    options.pulse_start = EdgeDirection::kFalling;
    const GeneratedSignal inverted = Generate(options);
    EXPECT_FALSE(inverted.initial_high);
    EXPECT_EQ(inverted.edges[0], (SignalEdge{50, true}));
    EXPECT_EQ(inverted.EdgeTimes(), signal.EdgeTimes());
}

struct ChangeCase {
    const char* what;
    LocalTime start;
    RepeatedHour repeated;
    int hours[3];
    int minutes[3];
    bool summer[3];
    // Expected in bit 16, which announces a change. It is still set in the minute that sends the
    // first time after the change and clear in the one that follows.
    bool change[3];
};

// The third case starts at the same local time as the second but an hour later, after the change,
// so nothing is announced.
TEST(Generate, CarriesTheChangesOfLegalTimeWithoutAGapInTheSignal) {
    const ChangeCase cases[] = {
        {"spring",
         local_days{2021y / March / 28d} + 1h + 58min,
         RepeatedHour::kSummerTime,
         {1, 3, 3},
         {59, 0, 1},
         {false, true, true},
         {true, true, false}},
        {"autumn, summer hour",
         local_days{2021y / October / 31d} + 2h + 58min,
         RepeatedHour::kSummerTime,
         {2, 2, 2},
         {59, 0, 1},
         {true, false, false},
         {true, true, false}},
        {"autumn, winter hour",
         local_days{2021y / October / 31d} + 2h + 58min,
         RepeatedHour::kWinterTime,
         {2, 3, 3},
         {59, 0, 1},
         {false, false, false},
         {false, false, false}},
    };
    for (const ChangeCase& c : cases) {
        const GeneratedSignal signal = Generate(GermanStart(c.start, 3min, c.repeated));
        ASSERT_EQ(signal.minutes.size(), 3u) << c.what;
        for (size_t m = 0; m < 3; ++m) {
            const MinuteRecord& minute = signal.minutes[m];
            // The jump is in the sent time alone: 01:59 is followed by 03:00, but the minutes
            // still last 60000 ms.
            EXPECT_EQ(minute.end_ms, 60000 * static_cast<int64_t>(m + 1)) << c.what;
            EXPECT_EQ(minute.sent.hour, c.hours[m]) << c.what << m;
            EXPECT_EQ(minute.sent.minute, c.minutes[m]) << c.what << m;
            EXPECT_EQ(minute.sent.summer, c.summer[m]) << c.what << m;
            EXPECT_EQ(minute.bits[17], c.summer[m]) << c.what << m;
            EXPECT_EQ(minute.bits[16], c.change[m]) << c.what << m;
            EXPECT_TRUE(minute.Intact()) << c.what << m;
        }
    }
}

TEST(Generate, LeapSecondMinuteHasSixtySecondsPulsedAndShiftsTheRest) {
    // 00:58 on 1 January is 23:58 UTC on 31 December, so minute 1 is the one that begins at 23:59
    // UTC and gets the extra second. The run is a second longer to take in the third mark at
    // 181000.
    GeneratorOptions options = GermanStart(local_days{2017y / January / 1d} + 58min, 3min + 1s);
    options.leap_second_after = sys_days{2016y / December / 31d} + 23h + 59min;
    const GeneratedSignal signal = Generate(options);

    ASSERT_EQ(signal.minutes.size(), 3u);
    const MinuteRecord& before = signal.minutes[0];
    const MinuteRecord& leap = signal.minutes[1];
    const MinuteRecord& after = signal.minutes[2];
    EXPECT_FALSE(before.leap_second);
    EXPECT_TRUE(before.bits[19]);
    EXPECT_TRUE(leap.leap_second);
    EXPECT_TRUE(leap.bits[19]);
    // A minute with a leap second does not count as intact, though no fault was set.
    EXPECT_FALSE(leap.Intact());
    EXPECT_EQ(leap.start_ms, 60000);
    EXPECT_EQ(leap.end_ms, 121000);
    EXPECT_EQ(leap.mark_edge_ms, 121000);
    EXPECT_EQ(leap.sent.hour, 1);
    EXPECT_EQ(leap.sent.minute, 0);
    EXPECT_FALSE(after.bits[19]);
    EXPECT_EQ(after.end_ms, 181000);
    EXPECT_TRUE(after.Intact());

    const std::vector<Pulse> pulses = Pulses(signal);
    // 59 pulses in the first minute, 60 in the leap minute: second 59 carries a 0.
    const Pulse& extra = pulses[59 + 59];
    // 60000 + 59 * 1000 = 119000; the first pulse of the next minute follows at 121000, not at
    // 120000.
    EXPECT_EQ(extra.begin, 119000);
    EXPECT_EQ(extra.length, 100);
    EXPECT_EQ(pulses[59 + 60].begin, 121000);
}

TEST(SignalGenerator, ChunksJoinIntoTheBoundedRun) {
    GeneratorOptions options;
    // The first minute boundary is at 60000 - 41310 = 18690 ms, so the spike from 18680 to 18705
    // starts in one minute and ends in the next.
    options.start = UtcTime{sys_days{2024y / May / 5d} + 7h + 12min + 41s + 310ms};
    options.duration = 5min;
    options.jitter = {7, 40};
    // Spikes close to minute boundaries and across a pulse's end.
    options.spikes = {{18680, 25}, {78650, 400}, {138690, 20}, {139720, 30}};
    options.dropouts = {{200000, 205000}};
    const GeneratedSignal whole = Generate(options);

    SignalGenerator generator(options);
    EXPECT_EQ(generator.InitialHigh(), whole.initial_high);
    std::vector<SignalEdge> joined;
    int64_t complete_before = 0;
    // Edges before complete_before_ms are final; the bound itself is not included. An edge at
    // exactly 300000 still belongs to the run, so the loop goes on until the bound has passed it.
    while (complete_before <= options.duration.count()) {
        MinuteChunk chunk = generator.NextMinute();
        for (const SignalEdge& edge : chunk.edges) {
            // A chunk must not reach back before the bound already given, or appending would break
            // the order of the joined list.
            EXPECT_GE(edge.t_ms, complete_before);
            if (edge.t_ms <= options.duration.count()) {
                joined.push_back(edge);
            }
        }
        complete_before = chunk.complete_before_ms;
    }
    EXPECT_EQ(joined, whole.edges);
    for (size_t i = 1; i < joined.size(); ++i) {
        SCOPED_TRACE("edge " + std::to_string(i));
        EXPECT_LT(joined[i - 1].t_ms, joined[i].t_ms);
        EXPECT_NE(joined[i - 1].high, joined[i].high);
    }
    // Minute 3 is asked for after the generator has moved past it: its end lies near 198690.
    EXPECT_EQ(generator.Minute(3).mark_edge_ms, whole.minutes[3].mark_edge_ms);
}

TEST(SignalGenerator, RefusesOptionsThatMakeNoSense) {
    const auto base = [] {
        GeneratorOptions options;
        options.start = UtcTime{sys_days{2021y / June / 1d}};
        options.duration = 1min;
        return options;
    };
    // Nine copies for the indexes 0 to 8; another case needs a larger count.
    std::vector<GeneratorOptions> bad(9, base());
    // 02:10 lies in the hour that the change to summer time skips.
    bad[0].start = GermanLocalStart{local_days{2021y / March / 28d} + 2h + 10min};
    bad[1].short_pulse = 0ms;
    bad[2].long_pulse = 990ms;
    // The end of a 990 ms pulse can move by 10 ms to 1000, where the next second's pulse begins.
    bad[2].jitter = {1, 10};
    bad[3].lost_pulses = {{0, 59}};  // no pulse in second 59 without a leap second
    bad[4].flipped_bits = {{0, 59}};
    bad[5].spikes = {{100, 0}};
    bad[6].dropouts = {{500, 500}};
    bad[7].jitter = {1, -1};
    bad[8].duration = -1ms;
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_THROW(Generate(bad[i]), std::invalid_argument) << i;
    }
}

}  // namespace
