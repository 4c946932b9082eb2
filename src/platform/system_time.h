#pragma once

#include <cstdint>

// A calendar time split into fields, as the decoder assembles it and the clock takes it.
// In decoded telegrams wDayOfWeek counts 1 = Monday ... 7 = Sunday, 0 = none.
struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;

    friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

// Days since 1899-12-30; the fraction is the time of day.
using DateTime = double;

inline constexpr DateTime kOneMinute = 1.0 / 1440.0;
inline constexpr DateTime kOneSecond = 1.0 / 86400.0;
