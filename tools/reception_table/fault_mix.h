#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "signal_generator/generator_options.h"

// A kind and rate of faults, drawn afresh for every seed.
struct FaultMix {
    std::string name;
    double spikesPerMinute = 0;
    int64_t jitterMs = 0;
    double lostPulsesPerMinute = 0;
    double dropoutsPerHour = 0;
    double flippedBitsPerMinute = 0;
    // In minutes 5 to 14 of every hour bit 30 is flipped and the pulse of second 32 lost: an
    // interferer that hits the same seconds every minute.
    bool repeatedFault = false;
};

// The mixes the table shows, from clean to everything at once.
std::vector<FaultMix> StandardMixes();

// `minutes` of signal from a fixed start with the faults of `mix` drawn from `seed`.
signal_generator::GeneratorOptions FaultySignal(const FaultMix& mix, uint64_t seed,
                                                int64_t minutes);
