#pragma once

#include <cstdint>

// When a signal edge was seen, taken by whoever saw the line change (the serial event thread,
// the polling fallback, the joystick poller) so that a busy user-interface thread does not add
// its delay to the measured interval.
struct EdgeStamp {
    bool valid = false;      // false: not stamped; the decoder reads the counter itself
    int64_t counter = 0;     // performance-counter ticks at the change
    int64_t realtimeNs = 0;  // CLOCK_REALTIME at the change, nanoseconds since 1970 UTC
};
