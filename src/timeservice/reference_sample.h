#pragma once

#include <cstdint>

// The leap-second warning as the time daemons take it.
enum class LeapWarning : int32_t {
    kNone = 0,
    kInsert = 1,  // a second is inserted at the end of the current UTC day
};

// One measurement for a time daemon: the true time a signal edge stands for and the system
// clock's reading when that edge was seen.
struct ReferenceSample {
    int64_t referenceNs = 0;  // UTC, nanoseconds since 1970
    int64_t receivedNs = 0;   // CLOCK_REALTIME, nanoseconds since 1970
    LeapWarning leap = LeapWarning::kNone;

    friend bool operator==(const ReferenceSample&, const ReferenceSample&) = default;
};
