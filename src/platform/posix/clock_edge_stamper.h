#pragma once

#include "platform/edge_stamper.h"

// CLOCK_MONOTONIC in nanoseconds (the ticks of MonotonicCounter) and CLOCK_REALTIME.
//
// The stamping thread asks for the lowest real-time priority: it sleeps but for a few
// microseconds an edge, and a woken thread of the normal class may wait behind others for a
// tenth of a millisecond and more. That needs CAP_SYS_NICE or a real-time limit (RLIMIT_RTPRIO,
// systemd's LimitRTPRIO=) of at least 1; without, the thread stays as it was.
class ClockEdgeStamper : public EdgeStamper {
  public:
    EdgeStamp Stamp() override;
    void EnterStampingThread() override;
};
