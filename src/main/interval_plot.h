#pragma once

#include <cstdint>

// Receives every interval the decoder classifies, for the signal quality plot. One-way: the
// decoder never reads anything back.
class IntervalPlot {
  public:
    virtual ~IntervalPlot() = default;
    virtual void PlotInterval(int32_t milliseconds, int32_t second) = 0;
};
