#include "fault_mix.h"

#include <chrono>
#include <random>

namespace sg = signal_generator;
using namespace std::chrono;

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
    };
}

sg::GeneratorOptions FaultySignal(const FaultMix& mix, uint64_t seed, int64_t minutes) {
    sg::GeneratorOptions o;
    o.start = sg::GermanLocalStart{sg::LocalTime{local_days{2012y / March / 10} + 1h}};
    o.duration = std::chrono::minutes{minutes};
    const int64_t lengthMs = minutes * 60'000;

    std::mt19937_64 random(seed);
    auto count = [&](double mean) { return std::poisson_distribution<int>(mean)(random); };
    std::uniform_int_distribution<int64_t> anyMs(0, lengthMs - 1);

    for (int i = count(mix.spikesPerMinute * static_cast<double>(minutes)); i > 0; --i) {
        o.spikes.push_back({anyMs(random), std::uniform_int_distribution<int64_t>(5, 40)(random)});
    }
    if (mix.jitterMs > 0) {
        o.jitter = {seed, mix.jitterMs};
    }
    for (int i = count(mix.lostPulsesPerMinute * static_cast<double>(minutes)); i > 0; --i) {
        o.lost_pulses.push_back({std::uniform_int_distribution<int64_t>(0, minutes - 1)(random),
                                 std::uniform_int_distribution<int>(0, 58)(random)});
    }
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
        if (minute % 60 >= 5 && minute % 60 <= 14) {
            o.flipped_bits.push_back({minute, 30});
            o.lost_pulses.push_back({minute, 32});
        }
    }
    return o;
}
