#pragma once

#include <sys/time.h>

#include "timeservice/reference_sample.h"

// chrony's SOCK reference-clock datagram; the layout is chrony's and must not change.
struct SockSample {
    timeval tv;     // the system clock when the edge was seen
    double offset;  // true time less system time, seconds
    int pulse;      // 0: the sample carries whole seconds
    int leap;       // 0 none, 1 insert, 2 delete
    int _pad;
    int magic;
};

inline constexpr int kSockMagic = 0x534f434b;

SockSample MakeSockSample(const ReferenceSample& sample);
