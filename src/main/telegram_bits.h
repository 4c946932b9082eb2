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
    uint64_t& ones;  // bit s set: second s carried a 1
};

// Adds a 1 bit received in second `second` to the accumulator.
void ApplyOneBit(int second, MinuteAccumulator acc);

// Every four-bit decimal digit of the telegram (the units of minute, hour, day, month and
// year, and the tens of the year) is 0 to 9; `ones` as in MinuteAccumulator. The shorter
// digits cannot exceed 9.
bool DigitsDecimal(uint64_t ones);

// The decoded fields lie in the ranges a telegram can hold (the year with its century).
bool TelegramInRange(const SYSTEMTIME& t);

// The weekday the telegram names (1 = Monday ... 7 = Sunday) is the one of its date `date`.
// A telegram that contradicts itself is as corrupt as one with a failed parity.
bool WeekdayFitsDate(const SYSTEMTIME& t, DateTime date);

// The seconds that carry the time (minute, hour, date, without the parity bits), as bits.
inline constexpr uint64_t kTimeBitsMask =
    (uint64_t{0x7F} << 21) | (uint64_t{0x3F} << 29) | (uint64_t{0x3FFFFF} << 36);

// The time bits a telegram sends for the UTC minute `utcMinute` (minutes since 1970) in a zone
// `zoneMinutes` ahead of UTC; bit s for second s, only those of kTimeBitsMask.
uint64_t TimeBits(int64_t utcMinute, int32_t zoneMinutes);
