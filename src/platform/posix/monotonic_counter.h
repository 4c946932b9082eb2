#pragma once

#include "platform/performance_counter.h"

// CLOCK_MONOTONIC in nanoseconds.
class MonotonicCounter : public PerformanceCounter {
  public:
    bool Query(int64_t& ticks) override;
    bool Frequency(int64_t& ticksPerSecond) override;
};
