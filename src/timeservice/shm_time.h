#pragma once

#include <cstddef>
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

// The segment keeps the platform's own time_t, as the local ntpd and chrony are built with it:
// 96 bytes with a 64-bit time_t (x86-64, arm64, 32-bit systems built for 64-bit time),
// 88 where such a time_t is aligned to 4 bytes only (i386), 80 with a 32-bit time_t (armhf and
// i386 as Debian 12 builds them). A compiler that lays it out otherwise fails here.
struct ShmLayout {
    size_t size, clockSec, clockUSec, receiveSec, receiveUSec, leap, valid, receiveNSec;
};
inline constexpr ShmLayout kShmLayout =
    sizeof(time_t) == 4    ? ShmLayout{80, 8, 12, 16, 20, 24, 36, 44}
    : alignof(time_t) == 4 ? ShmLayout{88, 8, 16, 20, 28, 32, 44, 52}
                           : ShmLayout{96, 8, 16, 24, 32, 36, 48, 56};
static_assert(sizeof(int) == 4 && (sizeof(time_t) == 4 || sizeof(time_t) == 8));
static_assert(sizeof(ShmTime) == kShmLayout.size);
static_assert(offsetof(ShmTime, clockTimeStampSec) == kShmLayout.clockSec);
static_assert(offsetof(ShmTime, clockTimeStampUSec) == kShmLayout.clockUSec);
static_assert(offsetof(ShmTime, receiveTimeStampSec) == kShmLayout.receiveSec);
static_assert(offsetof(ShmTime, receiveTimeStampUSec) == kShmLayout.receiveUSec);
static_assert(offsetof(ShmTime, leap) == kShmLayout.leap);
static_assert(offsetof(ShmTime, valid) == kShmLayout.valid);
static_assert(offsetof(ShmTime, receiveTimeStampNSec) == kShmLayout.receiveNSec);

// The key of unit `unit`: "NTP0" + unit.
inline constexpr int32_t kShmKeyBase = 0x4E545030;

// About one millisecond, as log2 seconds.
inline constexpr int kShmPrecision = -10;

// Writes `sample` into `segment` the way mode 1 asks: invalid and counting while the fields
// change, so that a reader who sees the count move drops what it read.
void WriteShmSample(ShmTime& segment, const ReferenceSample& sample);
