#pragma once

#include <cstdint>
#include <ctime>

#include "timeservice/reference_sample.h"

// The NTP shared-memory segment as ntpd's and chrony's SHM drivers read it; the layout is
// theirs and must not change.
struct ShmTime {
    int mode;  // 1: the reader checks `count` before and after reading
    volatile int count;
    time_t clockTimeStampSec;  // the true time
    int clockTimeStampUSec;
    time_t receiveTimeStampSec;  // the system clock at the same moment
    int receiveTimeStampUSec;
    int leap;
    int precision;
    int nsamples;
    volatile int valid;
    unsigned clockTimeStampNSec;
    unsigned receiveTimeStampNSec;
    int dummy[8];
};

// The key of unit `unit`: "NTP0" + unit.
inline constexpr int32_t kShmKeyBase = 0x4E545030;

// About one millisecond, as log2 seconds.
inline constexpr int kShmPrecision = -10;

// Writes `sample` into `segment` the way mode 1 asks: invalid and counting while the fields
// change, so that a reader who sees the count move drops what it read.
void WriteShmSample(ShmTime& segment, const ReferenceSample& sample);
