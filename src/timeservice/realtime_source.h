#pragma once

#include <cstdint>

// CLOCK_REALTIME, read when an edge arrives without a stamp of its own.
class RealtimeSource {
  public:
    virtual ~RealtimeSource() = default;
    // Nanoseconds since 1970 UTC.
    virtual int64_t NowNs() = 0;
};
