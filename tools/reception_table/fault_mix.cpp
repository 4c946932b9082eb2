/*
 * Builds the options for a generated time signal with faults: a table of named mixes, and a
 * function that turns a mix, a seed and a length into lists of spikes, lost pulses, dropouts and
 * flipped bits. The random faults come from one generator passed from kind to kind, so the order
 * of the draws decides what a seed yields. Faults at fixed minutes are added afterwards without
 * drawing.
 */
#include "fault_mix.h"

#include <chrono>
#include <random>

namespace sg = signal_generator;
using namespace std::chrono;

// The unnamed numbers follow the field order of FaultMix: spikes, jitter, lost pulses, dropouts,
// flipped bits, repeatedFault. A field inserted among these would shift the values.
std::vector<FaultMix> StandardMixes() {
    return {
        {"clean", 0, 0, 0, 0},
        {"spikes 10/min", 10, 0, 0, 0},
        {"spikes 40/min", 40, 0, 0, 0},
        {"jitter +-15 ms", 0, 15, 0, 0},
        {"lost pulses 1/min", 0, 0, 1, 0},
        {"dropouts 6/h", 0, 0, 0, 6},
        {"spikes 20/min, jitter +-10 ms, lost 0.5/min, dropouts 3/h", 20, 10, 0.5, 3},
        {"flipped bit 0.1/min, lost 0.15/min, spikes 2/min", 2, 0, 0.15, 0, 0.1},
        {"bit 30 flipped, pulse 32 lost, minutes 5-14 of every hour", 0, 0, 0, 0, 0, true},
        {.name = "zone bits 17/18 swapped from minute 30 on", .steadyZoneSwap = true},
        {.name = "hour bits 29+30 flipped from minute 30 on, a break every 3 h",
         .steadyHourFlipWithBreaks = true},
        {.name = "bit 19 set in the last hour of 31 July", .falseLeapHour = true},
        {.name = "pulse of second 40 lost in every minute", .lostSameSecond = true},
        {.name = "weekday one day on in every fifth minute", .badWeekday = true},
    };
}

namespace {

// First minute hit by the zone and hour faults; a run of 30 minutes or less has none of them.
constexpr int64_t kSteadyFrom = 30;  // minutes

// The faults that hit the same bits in every minute: they keep the parities even and never
// change from one minute to the next, as an interferer locked to the signal does.
void AddSteadyFaults(const FaultMix& mix, int64_t minutes, sg::GeneratorOptions& o) {
    for (int64_t minute = kSteadyFrom; minute < minutes; ++minute) {
        if (mix.steadyZoneSwap) {
            // Exactly one of the two zone bits is set in a telegram, so flipping both swaps them.
            o.flipped_bits.push_back({minute, 17});
            o.flipped_bits.push_back({minute, 18});
        }
        if (mix.steadyHourFlipWithBreaks) {
            // These bits are worth 1 and 2 in the hour's units, so 11 h reads as 12 h.
            o.flipped_bits.push_back({minute, 29});
            o.flipped_bits.push_back({minute, 30});
        }
    }
    for (int64_t minute = 0; mix.lostSameSecond && minute < minutes; ++minute) {
        o.lost_pulses.push_back({minute, 40});
    }
    for (int64_t minute = 0; mix.badWeekday && minute < minutes; minute += 5) {
        // Two weekday bits turned over: another weekday, the date parity still even.
        o.flipped_bits.push_back({minute, 42});
        o.flipped_bits.push_back({minute, 43});
    }
    if (mix.steadyHourFlipWithBreaks) {
        for (int64_t hour = 3; hour * 60 < minutes; hour += 3) {
            const int64_t at = hour * 3'600'000 + 20'000;
            // Hours count from the start of the run. Hours 12, 36 and so on get the silence in
            // place of the five lost pulses; the first lasts from 12:00:20 to 14:00:20.
            if (hour % 24 == 12) {
                o.dropouts.push_back({at, at + 2 * 3'600'000});  // two hours of silence
                continue;
            }
            for (int second = 20; second < 25; ++second) {
                o.lost_pulses.push_back({hour * 60, second});
            }
        }
    }
    if (mix.falseLeapHour) {
        // The telegrams sent from 23:00 UTC on 31 July: the run starts at 23:00 UTC on 29 July.
        const int64_t first = int64_t{2} * 24 * 60;
        for (int64_t minute = first; minute < first + 60 && minute < minutes; ++minute) {
            o.flipped_bits.push_back({minute, 19});
        }
    }
}

}  // namespace

sg::GeneratorOptions FaultySignal(const FaultMix& mix, uint64_t seed, int64_t minutes) {
    sg::GeneratorOptions o;
    // Both starts are at 01:00 local time. In July that is summer time, hence 23:00 UTC on the day
    // before, which AddSteadyFaults relies on to place the false leap hour.
    o.start = sg::GermanLocalStart{
        sg::LocalTime{local_days{mix.falseLeapHour ? 2012y / July / 30 : 2012y / March / 10} + 1h}};
    o.duration = std::chrono::minutes{minutes};
    const int64_t lengthMs = minutes * 60'000;

    std::mt19937_64 random(seed);
    auto count = [&](double mean) { return std::poisson_distribution<int>(mean)(random); };
    // Needs minutes to be at least 1, since the upper bound must not fall below 0.
    std::uniform_int_distribution<int64_t> anyMs(0, lengthMs - 1);

    for (int i = count(mix.spikesPerMinute * static_cast<double>(minutes)); i > 0; --i) {
        // Braces evaluate from left to right, so the two draws keep their order and a seed repeats
        // its spikes.
        o.spikes.push_back({anyMs(random), std::uniform_int_distribution<int64_t>(5, 40)(random)});
    }
    if (mix.jitterMs > 0) {
        // Takes the seed itself and draws nothing, so turning jitter on does not shift the faults
        // drawn below.
        o.jitter = {seed, mix.jitterMs};
    }
    for (int i = count(mix.lostPulsesPerMinute * static_cast<double>(minutes)); i > 0; --i) {
        // Seconds stop at 58 because second 59 carries no pulse; that gap announces the next
        // minute.
        o.lost_pulses.push_back({std::uniform_int_distribution<int64_t>(0, minutes - 1)(random),
                                 std::uniform_int_distribution<int>(0, 58)(random)});
    }
    // The rate is per hour, hence the 60: 6 per hour over 90 minutes gives a mean of 9.
    for (int i = count(mix.dropoutsPerHour * static_cast<double>(minutes) / 60.0); i > 0; --i) {
        const int64_t from = anyMs(random);
        o.dropouts.push_back(
            {from, from + std::uniform_int_distribution<int64_t>(5'000, 120'000)(random)});
    }
    for (int i = count(mix.flippedBitsPerMinute * static_cast<double>(minutes)); i > 0; --i) {
        o.flipped_bits.push_back({std::uniform_int_distribution<int64_t>(0, minutes - 1)(random),
                                  std::uniform_int_distribution<int>(0, 58)(random)});
    }
    for (int64_t minute = 0; mix.repeatedFault && minute < minutes; ++minute) {
        // Covers ten minutes of each hour, such as 5 to 14 and 65 to 74 of the run.
        if (minute % 60 >= 5 && minute % 60 <= 14) {
            o.flipped_bits.push_back({minute, 30});
            o.lost_pulses.push_back({minute, 32});
        }
    }
    AddSteadyFaults(mix, minutes, o);
    return o;
}
