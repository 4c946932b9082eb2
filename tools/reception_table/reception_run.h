#pragma once

#include <cstdint>

#include "signal_generator/generator_options.h"

// What one mode made of a generated signal, checked against what was sent.
struct Tally {
    int64_t good = 0;          // telegrams shown and right
    int64_t wrongShown = 0;    // shown and not the time sent
    int64_t set = 0;           // set the clock to the time sent
    int64_t wrongSet = 0;      // set the clock to a time that was not the time sent
    int64_t samples = 0;       // samples for a time daemon, right ones
    int64_t wrongSent = 0;     // samples for a UTC second their edge does not stand for
    int64_t falseLeap = 0;     // samples with a leap warning: no run holds a leap second
    int64_t seconds = 0;       // seconds of the run the display was looked at
    int64_t rightSeconds = 0;  // of them, those it showed the right date and time

    double RightFraction() const {
        return seconds == 0 ? 0 : static_cast<double>(rightSeconds) / static_cast<double>(seconds);
    }
};

// Replays `minutes` of the signal in reception mode `reception` (0 or 1) with the PC's clock
// hours off and its counter `counterPpm` millionths fast. The display is looked at half a
// second into every second; it is right when it shows the German date and time of that second
// or of the one before (it is drawn when an edge comes, and the edge may come early).
Tally RunReception(const signal_generator::GeneratorOptions& signal, int64_t minutes, int reception,
                   int32_t counterPpm);
