#pragma once

#include <cstdint>

// A monotonic high-resolution counter.
class PerformanceCounter {
  public:
    virtual ~PerformanceCounter() = default;
    // Current reading in ticks; false when the counter cannot be read.
    virtual bool Query(int64_t& ticks) = 0;
    // Ticks per second; false when unknown.
    virtual bool Frequency(int64_t& ticksPerSecond) = 0;
};
