#pragma once

#include <cstdint>

#include "signal_generator/generator_options.h"

// What one mode made of a generated signal, checked against what was sent.
struct Tally {
    int64_t good = 0;        // telegrams shown and right
    int64_t wrongShown = 0;  // shown and not the time sent
    int64_t set = 0;         // set the clock to the time sent
    int64_t wrongSet = 0;    // set the clock to a time that was not the time sent
    int64_t samples = 0;     // samples for a time daemon, right ones
    int64_t wrongSent = 0;   // samples for a UTC second or leap flag their edge does not stand for
};

// Replays `minutes` of the signal in reception mode `reception` (0 or 1) with the PC's clock
// hours off and its counter `counterPpm` millionths fast.
Tally RunReception(const signal_generator::GeneratorOptions& signal, int64_t minutes, int reception,
                   int32_t counterPpm);
