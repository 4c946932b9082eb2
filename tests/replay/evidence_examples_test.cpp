// Interferers that repeat their fault every minute, breaks of the grid, and faults at the start:
// "Empfang=1" shows, sets and sends no wrong time for them, and in both modes the time daemon
// gets no wrong sample, since its feed comes from the reception by evidence in both.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "reception_table/reception_run.h"
#include "signal_generator/generator_options.h"

namespace {

using namespace std::chrono;
namespace sg = signal_generator;

constexpr int32_t kCounterPpm = 200;  // the PC's counter runs fast
constexpr int64_t kMinuteMs = 60'000;

struct Example {
    std::string name;
    int64_t minutes;
    seconds startSecond;  // of 10:30 German time on 14 July 2004
    std::function<void(sg::GeneratorOptions&)> faults;
    int64_t robustGoodAtLeast;  // right times "Empfang=1" must show
    bool samplesExpected;       // "Empfang=1" sends samples at all
};

void PrintTo(const Example& e, std::ostream* os) {
    *os << e.name;
}

class EvidenceExamples : public ::testing::TestWithParam<Example> {};

TEST_P(EvidenceExamples, NoWrongTimeShownSetOrSent) {
    const Example& e = GetParam();
    sg::GeneratorOptions o;
    o.start = sg::GermanLocalStart{
        sg::LocalTime{local_days{2004y / July / 14} + 10h + 30min + e.startSecond}};
    o.duration = minutes{e.minutes};
    e.faults(o);
    for (const int mode : {0, 1}) {
        SCOPED_TRACE("Empfang=" + std::to_string(mode));
        const Tally t = RunReception(o, e.minutes, mode, kCounterPpm);
        EXPECT_EQ(t.wrongSent, 0);
        if (mode == 1) {
            EXPECT_EQ(t.wrongShown, 0);
            EXPECT_EQ(t.wrongSet, 0);
            EXPECT_GE(t.good, e.robustGoodAtLeast);
            EXPECT_EQ(t.samples > 0, e.samplesExpected);
        }
    }
}

void Flip(sg::GeneratorOptions& o, int64_t from, int64_t to, std::initializer_list<int> bits) {
    for (int64_t m = from; m <= to; ++m) {
        for (const int b : bits) {
            o.flipped_bits.push_back({m, b});
        }
    }
}

void Lose(sg::GeneratorOptions& o, int64_t from, int64_t to, int second) {
    for (int64_t m = from; m <= to; ++m) {
        o.lost_pulses.push_back({m, second});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Why, EvidenceExamples,
    ::testing::Values(
        // Bits 17 and 18 swapped every minute from minute 10, across two changes of the hour.
        Example{"SteadyZoneSwap", 100, 0s,
                [](auto& o) {
                    Flip(o, 10, 100, {17, 18});
                },
                95, true},
        // 10 h reads 13 h every minute, with five lost pulses that break the grid.
        Example{"HourBitsFlippedWithBreak", 60, 0s,
                [](auto& o) {
                    Flip(o, 12, 60, {29, 30});
                    for (int s = 10; s < 15; ++s) {
                        o.lost_pulses.push_back({20, s});
                    }
                },
                10, true},
        // The same with a two-hour silence.
        Example{"HourBitsFlippedWithTwoHourSilence", 200, 0s,
                [](auto& o) {
                    Flip(o, 12, 200, {29, 30});
                    o.dropouts.push_back({20 * kMinuteMs, 140 * kMinuteMs});
                },
                10, true},
        // Winter time in July: both zone bits turned over from the start.
        Example{"BothZoneBitsFlippedFromTheStart", 30, 0s,
                [](auto& o) {
                    Flip(o, 0, 30, {17, 18});
                },
                0, false},
        // A weekday that contradicts the date, for ten minutes after a good start.
        Example{"BadWeekday", 30, 0s, [](auto& o) { Flip(o, 10, 19, {42}); }, 25, true},
        // A pulse lost at the same second of every minute, met before the true mark.
        Example{"PulseLostBeforeTheMarkEveryMinute", 40, 40s, [](auto& o) { Lose(o, 0, 40, 50); },
                34, true},
        // One bit to mend in every minute.
        Example{"OneMendedBitEveryMinute", 30, 0s, [](auto& o) { Lose(o, 0, 30, 25); }, 26, true}),
    [](const auto& tp) { return tp.param.name; });

// On a clean signal that begins inside a minute, the robust mode shows its first right time no
// later than the specified decoder: the end of the first minute, read once the grid is found,
// counts as evidence.
TEST(EvidenceStart, CleanSignalShowsNoLaterThanTheSpecifiedDecoder) {
    sg::GeneratorOptions o;
    o.start =
        sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h + 30min + 17s}};
    o.duration = minutes{10};
    const Tally specified = RunReception(o, 10, 0, kCounterPpm);
    const Tally robust = RunReception(o, 10, 1, kCounterPpm);
    EXPECT_GE(robust.good, specified.good);
    EXPECT_EQ(robust.wrongShown, 0);
}

}  // namespace
