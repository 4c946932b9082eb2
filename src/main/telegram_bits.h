#pragma once

#include <cstdint>

#include "platform/system_time.h"

// The minute accumulator: the telegram being summed and the ones-counts of its parity groups.
struct MinuteAccumulator {
    SYSTEMTIME& telegram;
    int32_t& minuteOnes;
    int32_t& hourOnes;
    int32_t& dateOnes;
    bool& summerTime;
};

// Adds a 1 bit received in second `second` to the accumulator.
void ApplyOneBit(int second, MinuteAccumulator acc);

// The decoded fields lie in the ranges a telegram can hold (the year with its century).
bool TelegramInRange(const SYSTEMTIME& t);
