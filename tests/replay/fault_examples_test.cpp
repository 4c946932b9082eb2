// Faults that repeat the same way in several minutes, corrupt digits and steady spikes: neither
// reception mode may show, set or send a wrong time for them.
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

struct Example {
    std::string name;
    int64_t minutes;
    std::function<void(sg::GeneratorOptions&)> faults;
    int64_t robustGoodAtLeast;  // good telegrams "Empfang=1" must still find
};

class FaultExamples : public ::testing::TestWithParam<Example> {};

TEST_P(FaultExamples, NeitherModeShowsSetsOrSendsAWrongTime) {
    sg::GeneratorOptions o;
    o.start = sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h + 30min}};
    o.duration = minutes{GetParam().minutes};
    GetParam().faults(o);
    for (const int mode : {0, 1}) {
        SCOPED_TRACE("Empfang=" + std::to_string(mode));
        const Tally t = RunReception(o, GetParam().minutes, mode, kCounterPpm);
        EXPECT_EQ(t.wrongShown, 0);
        EXPECT_EQ(t.wrongSet, 0);
        EXPECT_EQ(t.wrongSent, 0);
        EXPECT_EQ(t.falseLeap, 0);
        if (mode == 1) {
            EXPECT_GE(t.good, GetParam().robustGoodAtLeast);
            EXPECT_GE(t.set, 1);  // the PC clock, hours off, is set right
            EXPECT_GT(t.samples, 0);
        }
    }
}

void Repeat(sg::GeneratorOptions& o, int64_t from, int64_t to, std::vector<sg::FlippedBit> flips,
            std::vector<int> lost) {
    for (int64_t m = from; m <= to; ++m) {
        for (const auto& f : flips) {
            o.flipped_bits.push_back({m, f.bit});
        }
        for (const int s : lost) {
            o.lost_pulses.push_back({m, s});
        }
    }
}

void SpikeEverySecond(sg::GeneratorOptions& o, int64_t minutes, int64_t offsetMs) {
    for (int64_t s = 1; s < minutes * 60; ++s) {
        o.spikes.push_back({s * 1000 + offsetMs, 25});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultExamples,
    ::testing::Values(
        // An interferer that hits the same seconds every minute: the lost pulse is filled in so
        // that the hour parity passes, and the hour reads ten hours off.
        Example{"Bit30FlippedPulse32LostInTenMinutes", 20,
                [](auto& o) {
                    Repeat(o, 5, 14, {{0, 30}}, {32});
                },
                8},
        Example{"Bit30FlippedPulse32LostInTwoMinutes", 20,
                [](auto& o) {
                    Repeat(o, 5, 6, {{0, 30}}, {32});
                },
                16},
        // The hour's units read 1010: no decimal digit, though the weights add up to 20.
        Example{"Bits30And32FlippedInTwoMinutes", 20,
                [](auto& o) {
                    Repeat(o, 5, 6, {{0, 30}, {0, 32}}, {});
                },
                16},
        Example{"MinuteBitsFlippedAndLostInTenMinutes", 20,
                [](auto& o) {
                    Repeat(o, 4, 13, {{0, 25}}, {22});
                },
                8},
        // The date read against the running one three minutes in a row puts it in doubt, as
        // the time of day does: a wrong date held from the start would else be shown long
        // after its fault ended. Here the true one is then not shown until the evidence for it
        // has caught up again.
        Example{"DateBitFlippedAndLostInTenMinutes", 20,
                [](auto& o) {
                    Repeat(o, 4, 13, {{0, 37}}, {45});
                },
                5},
        // Steady spikes at one place of every second, outside the pulse.
        Example{"SpikesSixtyMillisecondsBeforeEachSecond", 12,
                [](auto& o) { SpikeEverySecond(o, 12, -60); }, 10},
        Example{"SpikesHalfASecondAfterEachSecondStarts", 12,
                [](auto& o) { SpikeEverySecond(o, 12, 530); }, 10}),
    [](const auto& tp) { return tp.param.name; });

}  // namespace
