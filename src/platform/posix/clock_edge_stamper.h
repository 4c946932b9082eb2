#pragma once

#include "platform/edge_stamper.h"

// CLOCK_MONOTONIC in nanoseconds (the ticks of MonotonicCounter) and CLOCK_REALTIME.
class ClockEdgeStamper : public EdgeStamper {
  public:
    EdgeStamp Stamp() override;
};
