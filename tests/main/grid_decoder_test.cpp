#include "main/grid_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "signal_generator/generate.h"

namespace {

using namespace std::chrono;
namespace sg = signal_generator;

struct Seen {
    std::vector<GridDecoder::Minute> minutes;
    std::vector<int64_t> minuteAtMs;  // edge time that ended each minute
    int faults = 0;
    int leadingEdges = 0;
};

// Feeds every edge (ms) scaled by `rate` (a receiver clock that runs fast or slow).
Seen Feed(GridDecoder& d, const std::vector<int64_t>& edges, double rate = 1.0) {
    Seen seen;
    for (const int64_t ms : edges) {
        const auto us = static_cast<int64_t>(static_cast<double>(ms) * 1000.0 * rate);
        d.Edge(us);
        for (int i = 0; i < d.EventCount(); ++i) {
            switch (d.EventAt(i).kind) {
                case GridDecoder::EventKind::kMinute:
                    seen.minutes.push_back(d.LastMinute());
                    seen.minuteAtMs.push_back(ms);
                    break;
                case GridDecoder::EventKind::kFault:
                    ++seen.faults;
                    break;
                case GridDecoder::EventKind::kLeadingEdge:
                    ++seen.leadingEdges;
                    break;
                case GridDecoder::EventKind::kSecondStart:
                    break;
            }
        }
    }
    return seen;
}

sg::GeneratorOptions Minutes(int count) {
    sg::GeneratorOptions o;
    o.start = sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h + 36min}};
    o.duration = minutes{count};
    return o;
}

// The bits the generator sent in the minute that ends at the edge at `endMs`.
const sg::TelegramBits* SentBefore(const sg::GeneratedSignal& s, int64_t endMs) {
    for (const auto& m : s.minutes) {
        if (m.end_ms >= endMs - 30 && m.end_ms <= endMs + 30) {  // jitter moves the edge
            return &m.bits;
        }
    }
    return nullptr;
}

void ExpectDecoded(const sg::GeneratedSignal& s, const Seen& seen, size_t first, size_t last) {
    ASSERT_GT(seen.minutes.size(), last);
    for (size_t i = first; i <= last; ++i) {
        SCOPED_TRACE(i);
        const auto* sent = SentBefore(s, seen.minuteAtMs[i]);
        ASSERT_NE(sent, nullptr) << "mark not on a minute start: " << seen.minuteAtMs[i];
        EXPECT_TRUE(seen.minutes[i].complete);
        EXPECT_TRUE(seen.minutes[i].onTime);
        for (int bit = 0; bit < 59; ++bit) {
            EXPECT_EQ(seen.minutes[i].bits[static_cast<size_t>(bit)],
                      (*sent)[static_cast<size_t>(bit)] ? 1 : 0)
                << "bit " << bit;
        }
    }
}

struct CleanCase {
    std::string name;
    sg::EdgeDirection pulse;
    double rate;
};

class GridDecoderClean : public ::testing::TestWithParam<CleanCase> {};

// Either polarity, and a receiver clock 0.05 % off as in the real recordings: the grid is found
// within the first minute and every minute after it decodes.
TEST_P(GridDecoderClean, FindsGridAndDecodesEveryMinute) {
    auto o = Minutes(6);
    o.pulse_start = GetParam().pulse;
    const auto s = sg::Generate(o);
    GridDecoder d;
    const Seen seen = Feed(d, s.EdgeTimes(), GetParam().rate);
    ASSERT_EQ(seen.minutes.size(), 6u);
    EXPECT_FALSE(seen.minutes[0].complete);  // the grid was found within it
    ExpectDecoded(s, seen, 1, 5);
    EXPECT_EQ(seen.faults, 0);
    EXPECT_EQ(d.PulseLevel(), s.initial_high != (GetParam().pulse == sg::EdgeDirection::kRising));
}

INSTANTIATE_TEST_SUITE_P(
    Polarity, GridDecoderClean,
    ::testing::Values(CleanCase{"Rising", sg::EdgeDirection::kRising, 1.0},
                      CleanCase{"Falling", sg::EdgeDirection::kFalling, 1.0},
                      CleanCase{"RisingFastClock", sg::EdgeDirection::kRising, 1.00053},
                      CleanCase{"FallingSlowClock", sg::EdgeDirection::kFalling, 0.9995}),
    [](const auto& tp) { return tp.param.name; });

// Spikes in the pause, just before the second starts, inside a pulse and inside the measuring
// window's tail: the interval decoder loses the minute to any of them, this one to none.
TEST(GridDecoder, SpikesAnywhereLeaveTheBitsAlone) {
    auto o = Minutes(4);
    for (int64_t sec = 70; sec < 230; ++sec) {
        const int64_t offsets[] = {500, 975, 40, 150, 260};
        o.spikes.push_back({sec * 1000 + offsets[sec % 5], 25});
    }
    const auto s = sg::Generate(o);
    GridDecoder d;
    const Seen seen = Feed(d, s.EdgeTimes());
    ASSERT_EQ(seen.minutes.size(), 4u);
    ExpectDecoded(s, seen, 1, 3);
}

TEST(GridDecoder, JitteredEdgesStillDecode) {
    auto o = Minutes(5);
    o.jitter = {7, 15};
    const auto s = sg::Generate(o);
    GridDecoder d;
    const Seen seen = Feed(d, s.EdgeTimes());
    ASSERT_GE(seen.minutes.size(), 4u);  // the last edge may be jittered out of the run
    ExpectDecoded(s, seen, 1, 3);
}

// A lost pulse is not taken for the minute mark: the count of seconds holds the minute together
// and the lost second comes out unread, for the parity to fill.
TEST(GridDecoder, LostPulsesAreUnreadSecondsNotMinuteMarks) {
    auto o = Minutes(5);
    o.lost_pulses = {{1, 30}, {3, 0}};  // inside minute 1; the first second of minute 3
    const auto s = sg::Generate(o);
    GridDecoder d;
    const Seen seen = Feed(d, s.EdgeTimes());
    ASSERT_EQ(seen.minutes.size(), 5u);
    EXPECT_TRUE(seen.minutes[1].complete);
    EXPECT_EQ(seen.minutes[1].bits[30], GridDecoder::kUnreadable);
    EXPECT_EQ(seen.minutes[1].bits[31], s.minutes[1].bits[31] ? 1 : 0);
    // Minute 2 ends where second 0 of minute 3 had no edge: complete, but late.
    EXPECT_TRUE(seen.minutes[2].complete);
    EXPECT_FALSE(seen.minutes[2].onTime);
    EXPECT_TRUE(seen.minutes[3].complete);
    EXPECT_EQ(seen.minutes[3].bits[0], GridDecoder::kUnreadable);
    ExpectDecoded(s, seen, 4, 4);
}

TEST(GridDecoder, LeapMinuteHasSixtyOneSeconds) {
    sg::GeneratorOptions o;
    o.start = sg::UtcTime{sys_days{2016y / December / 31} + 23h + 56min};
    o.duration = 6min;
    o.leap_second_after = sg::UtcMinute{sys_days{2016y / December / 31} + 23h + 59min};
    const auto s = sg::Generate(o);
    GridDecoder d;
    const Seen seen = Feed(d, s.EdgeTimes());
    ASSERT_EQ(seen.minutes.size(), 5u);
    ExpectDecoded(s, seen, 1, 4);
    int leaps = 0;
    for (const auto& m : seen.minutes) {
        leaps += m.leap ? 1 : 0;
    }
    EXPECT_EQ(leaps, 1);
}

// After a dropout the grid goes on where it was; when the pulses come back on another phase
// (another receiver, a restarted module) it is found again there.
TEST(GridDecoder, FindsTheGridAgainAfterDropouts) {
    auto o = Minutes(6);
    o.dropouts = {{80'000, 150'000}};
    const auto s = sg::Generate(o);
    std::vector<int64_t> edges = s.EdgeTimes();
    for (int64_t& t : edges) {
        if (t > 200'000) {
            t += 2 * 60'000 + 430;  // a later part of the signal, on another phase
        }
    }
    GridDecoder d;
    const Seen seen = Feed(d, edges);
    ASSERT_GE(seen.minutes.size(), 4u);
    EXPECT_TRUE(seen.minutes.back().complete);
    EXPECT_TRUE(seen.minutes.back().onTime);
    EXPECT_TRUE(seen.minutes[seen.minutes.size() - 2].complete);
    EXPECT_GT(seen.faults, 0);
}

struct DropoutCase {
    std::string name;
    int64_t fromMs;
    int64_t toMs;
};

class GridDecoderMidMinuteDropout : public ::testing::TestWithParam<DropoutCase> {};

// A silence inside a minute: its last second is no minute mark, no second gets a wrong number
// until the true mark, and that mark and the minute after it are taken.
TEST_P(GridDecoderMidMinuteDropout, SilenceIsNoMinuteMark) {
    auto o = Minutes(4);
    o.dropouts = {{GetParam().fromMs, GetParam().toMs}};
    const auto s = sg::Generate(o);
    GridDecoder d;
    Seen seen;
    for (const int64_t ms : s.EdgeTimes()) {
        const Seen one = Feed(d, {ms});
        seen.minutes.insert(seen.minutes.end(), one.minutes.begin(), one.minutes.end());
        seen.minuteAtMs.insert(seen.minuteAtMs.end(), one.minuteAtMs.begin(), one.minuteAtMs.end());
        if (ms > GetParam().toMs && ms < 119'000) {
            // Unknown, or counted on through a short silence: never a wrong number.
            const int second = d.SecondOfMinute();
            EXPECT_TRUE(second == -1 || second == ms / 1000 % 60) << second << " at " << ms;
        }
    }
    std::vector<int64_t> marks;
    for (const int64_t at : seen.minuteAtMs) {
        marks.push_back((at + 500) / 1000);
    }
    EXPECT_EQ(marks, (std::vector<int64_t>{60, 120, 180, 240}));
    ExpectDecoded(s, seen, 2, 3);
}

INSTANTIATE_TEST_SUITE_P(Lengths, GridDecoderMidMinuteDropout,
                         ::testing::Values(DropoutCase{"ThreeSeconds", 80'000, 83'000},
                                           DropoutCase{"SixAndAHalfSeconds", 80'000, 86'500},
                                           DropoutCase{"TwentySeconds", 70'000, 90'000},
                                           DropoutCase{"UntilSecondFiftyEight", 75'000, 117'500}),
                         [](const auto& tp) { return tp.param.name; });

// A steady spike at one place of every second, from the start: inside the pulses it splits
// them, and the piece after the split must not pull the grid off the pulse starts; just before
// the pulses it must not pull the grid early; just after the pulses, with a gap inside every
// pulse as well, the pieces joined across both must still start where the pulse does.
// Twenty minutes of `o`: from the fourth mark on, each is on time and ends on the edge that
// begins a minute's second 0.
// With jitter the edge lies within its reach of the minute's end.
void ExpectMarksOnThePulseStarts(const sg::GeneratorOptions& o, size_t firstMark = 3) {
    const sg::GeneratedSignal s = sg::Generate(o);
    GridDecoder d;
    const Seen seen = Feed(d, s.EdgeTimes());
    ASSERT_GT(seen.minutes.size(), 15u);
    for (size_t i = firstMark; i < seen.minutes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "minute " << i << " at " << seen.minuteAtMs[i]);
        EXPECT_TRUE(seen.minutes[i].onTime);
        EXPECT_TRUE(std::any_of(s.minutes.begin(), s.minutes.end(), [&](const auto& m) {
            return std::llabs(m.end_ms - seen.minuteAtMs[i]) <= o.jitter.max_ms;
        })) << "the mark ended on another edge than the pulse's";
    }
}

struct SpikeTrainCase {
    const char* name;
    int64_t phaseMs;
    int64_t widthMs;
    int64_t gapAtMs = 0;  // a gap of gapWidthMs inside every pulse, when not 0
    int64_t gapWidthMs = 0;
    int64_t jitterMs = 0;
};

void PrintTo(const SpikeTrainCase& c, std::ostream* os) {
    *os << c.name;
}

class GridDecoderSpikeTrain : public ::testing::TestWithParam<SpikeTrainCase> {};

TEST_P(GridDecoderSpikeTrain, MarksStayOnThePulseStarts) {
    sg::GeneratorOptions o = Minutes(20);
    o.spike_trains.push_back({0, 20 * 60'000, GetParam().phaseMs, GetParam().widthMs});
    if (GetParam().gapAtMs != 0) {
        o.pulse_gaps.push_back({GetParam().gapAtMs, GetParam().gapWidthMs});
    }
    o.jitter = {7, GetParam().jitterMs};
    ExpectMarksOnThePulseStarts(o);
}

INSTANTIATE_TEST_SUITE_P(
    Places, GridDecoderSpikeTrain,
    ::testing::Values(SpikeTrainCase{"InsidePulsesAt53Wide28", 53, 28},
                      SpikeTrainCase{"InsidePulsesAt76Wide6", 76, 6},
                      SpikeTrainCase{"InsidePulsesAt30Wide35", 30, 35},
                      SpikeTrainCase{"JustBeforeThePulsesWide35", 945, 35},
                      SpikeTrainCase{"InTheLeadWindowBeforeThePulses", 964, 12},
                      SpikeTrainCase{"JustAfterThePulsesWithAGapInside", 242, 1, 71, 11},
                      SpikeTrainCase{"Wide35AfterThePulsesWithAGapInside", 240, 35, 71, 11},
                      // Every pause holds a spike: the grid is found all the same.
                      SpikeTrainCase{"InThePauseSoonAfterThePulses", 300, 10},
                      // The spike splits every 1 off the rest of a pulse that a gap split
                      // early: a piece of about 100 ms, which jitter often makes nearer 100 ms
                      // than the whole pulse is to 200.
                      SpikeTrainCase{"InsideOnesAfterAGapWithJitter", 170, 11, 51, 16, 13}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A spike train across the pulse starts moves them to where it ends, and the grid is found
// there; a gap just after that, from shortly before the train is over, leaves the rest of each
// pulse as near. Once the train is over the pulses begin on time again, and the grid must go
// back to them.
TEST(GridDecoder, GoesBackToThePulseStartsAfterASpikeTrainAcrossThem) {
    sg::GeneratorOptions o = Minutes(20);
    o.spike_trains.push_back({0, 226'900, 990, 31});
    o.pulse_gaps.push_back({23, 14, 216'400});
    ExpectMarksOnThePulseStarts(o, 7);
}

// Two steady gaps early in every pulse leave pieces of 2 and 16 ms before the rest of it, as
// short as spikes: the grid still stays on the pulse starts.
TEST(GridDecoder, GapsEarlyInEveryPulseLeaveTheGridOnTheStarts) {
    sg::GeneratorOptions o = Minutes(20);
    o.pulse_gaps.push_back({2, 28});
    o.pulse_gaps.push_back({46, 25});
    ExpectMarksOnThePulseStarts(o);
}

// The edges come 41 ms earlier from some moment on (the PC's counter stood still that long),
// and gaps early in every pulse end nearer the grid than the pulse now begins. A second is
// stamped only with a pulse start, never with the end of such a gap, and the grid goes over to
// the pulse starts.
struct MovedEdgesCase {
    const char* name;
    std::vector<sg::PulseGap> gaps;
};

void PrintTo(const MovedEdgesCase& c, std::ostream* os) {
    *os << c.name;
}

class GridDecoderMovedEdges : public ::testing::TestWithParam<MovedEdgesCase> {};

TEST_P(GridDecoderMovedEdges, NeverStampASecondWithTheEndOfAGapInsideThePulse) {
    constexpr int64_t kJumpAtMs = 4 * 60'000 + 337;
    constexpr int64_t kByMs = -41;
    sg::GeneratorOptions o = Minutes(10);
    o.pulse_gaps = GetParam().gaps;
    o.slips.push_back({kJumpAtMs, kByMs});
    const sg::GeneratedSignal s = sg::Generate(o);
    const int64_t pulseStart = s.minutes.front().end_ms;
    GridDecoder d;
    int stampedAfterTheJump = 0;
    for (const int64_t ms : s.EdgeTimes()) {
        d.Edge(ms * 1000);
        for (int i = 0; i < d.EventCount(); ++i) {
            const GridDecoder::Event& e = d.EventAt(i);
            if (e.kind != GridDecoder::EventKind::kLeadingEdge || !e.onGrid) {
                continue;
            }
            const int64_t at = e.edgeUs / 1000;
            const int64_t shift = at >= kJumpAtMs ? kByMs : 0;
            const int64_t phase = ((at - pulseStart - shift) % 1000 + 1000) % 1000;
            EXPECT_EQ(phase, 0) << "second " << e.second << " stamped with the edge at " << at;
            stampedAfterTheJump += at >= kJumpAtMs + 60'000 ? 1 : 0;
        }
    }
    EXPECT_GT(stampedAfterTheJump, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, GridDecoderMovedEdges,
    ::testing::Values(MovedEdgesCase{"OneGapAfter35ms", {{35, 27}}},
                      // Two pieces before the gap's end, each as short as a spike.
                      MovedEdgesCase{"TwoGapsAfter21And41ms", {{21, 10}, {41, 21}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
