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
    // From minute 30 on, bits 17 and 18 (the zone) are swapped in every minute: summer time
    // read as winter time or the other way round, with every parity still even.
    bool steadyZoneSwap = false;
    // From minute 30 on, hour bits 29 and 30 are both flipped in every minute (10 h reads 13 h,
    // the hour parity even), and every three hours the grid breaks: five pulses lost in a row,
    // and once a day a silence of two hours.
    bool steadyHourFlipWithBreaks = false;
    // Bit 19 (a leap second comes) set for the last hour of 31 July UTC; the signal starts on
    // 30 July, so that this month end lies in a run of three days or more.
    bool falseLeapHour = false;
    // The pulse of second 40 lost in every minute, from before the first minute mark on.
    bool lostSameSecond = false;
    // In every fifth minute, weekday bits 42 and 43 turned over: a weekday that contradicts the
    // date, the parity even.
    bool badWeekday = false;
};

// The mixes the table shows, from clean to everything at once.
std::vector<FaultMix> StandardMixes();

// `minutes` of signal from a fixed start with the faults of `mix` drawn from `seed`.
signal_generator::GeneratorOptions FaultySignal(const FaultMix& mix, uint64_t seed,
                                                int64_t minutes);
