#include "timeservice/sock_sample.h"

SockSample MakeSockSample(const ReferenceSample& sample) {
    SockSample out{};
    int64_t sec = sample.receivedNs / 1'000'000'000;
    int64_t ns = sample.receivedNs % 1'000'000'000;
    if (ns < 0) {
        ns += 1'000'000'000;
        --sec;
    }
    out.tv.tv_sec = static_cast<time_t>(sec);
    out.tv.tv_usec = static_cast<suseconds_t>(ns / 1000);
    // The offset of two clocks is the same at every moment, so the stamp's truncation to
    // microseconds costs nothing.
    out.offset = static_cast<double>(sample.referenceNs - sample.receivedNs) / 1e9;
    out.pulse = 0;
    out.leap = static_cast<int>(sample.leap);
    out.magic = kSockMagic;
    return out;
}
