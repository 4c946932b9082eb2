#include "main/edge_timing.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32_t ToInterval(int64_t ms) {
    return static_cast<int32_t>(std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int64_t TicksToMs(int64_t ticks, int64_t freq) {
    // Whole seconds and the rest are scaled apart: ticks * 1000 overflows after 107 days at
    // 1 GHz.
    constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / 1000 - 1;
    const int64_t seconds = ticks / freq;
    const int64_t rest = ticks % freq;  // same sign as ticks, |rest| < freq
    if (seconds > kMaxSeconds) {
        return std::numeric_limits<int64_t>::max();
    }
    if (seconds < -kMaxSeconds) {
        return std::numeric_limits<int64_t>::min();
    }
    const long double restMs = freq <= std::numeric_limits<int64_t>::max() / 1000
                                   ? static_cast<long double>(rest * 1000) / freq
                                   : static_cast<long double>(rest) * 1000 / freq;
    // seconds * 1000 is even, so rounding the rest alone rounds the sum half to even (under
    // the default rounding mode).
    return seconds * 1000 + std::llrint(restMs);
}

int64_t TicksToUs(int64_t ticks, int64_t freq) {
    return ticks / freq * 1'000'000 + ticks % freq * 1'000'000 / freq;
}
