#include "platform/posix/monotonic_counter.h"

#include <time.h>

bool MonotonicCounter::Query(int64_t& ticks) {
    timespec ts{};
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) {
        return false;
    }
    ticks = static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    return true;
}

bool MonotonicCounter::Frequency(int64_t& ticksPerSecond) {
    ticksPerSecond = 1'000'000'000;
    return true;
}
