/*
 * Reports the tick count and frequency as they stand; reading does not advance time.
 */
#pragma once

#include "platform/performance_counter.h"

// A counter the test moves by hand.
class FakePerformanceCounter : public PerformanceCounter {
  public:
    int64_t ticks = 0;
    int64_t frequency = 1'000'000'000;
    bool readable = true;

    bool Query(int64_t& out) override {
        if (!readable) {
            return false;
        }
        out = ticks;
        return true;
    }
    bool Frequency(int64_t& out) override {
        out = frequency;
        return true;
    }
    // Dividing last keeps frequencies below 1000 from truncating to zero; by default 5 ms adds
    // 5'000'000 ticks.
    void AdvanceMs(int64_t ms) { ticks += ms * frequency / 1000; }
};
