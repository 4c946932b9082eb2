/*
 * Splits both times of a sample into seconds and a fraction and stores them in the segment between
 * two increments of its count.
 */
#include "timeservice/shm_time.h"

#include <atomic>

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

struct SplitTime {
    int64_t sec;
    int64_t ns;
};

SplitTime Split(int64_t ns) {
    int64_t sec = ns / kNsPerSecond;
    int64_t rest = ns % kNsPerSecond;
    // Division rounds toward zero, so times before 1970 need the second below: -1 ns becomes
    // second -1 and 999999999 ns.
    if (rest < 0) {
        rest += kNsPerSecond;
        --sec;
    }
    return {sec, rest};
}

}  // namespace

void WriteShmSample(ShmTime& segment, const ReferenceSample& sample) {
    const SplitTime clock = Split(sample.referenceNs);
    const SplitTime receive = Split(sample.receivedNs);

    segment.valid = 0;
    segment.count = segment.count + 1;
    // Keeps the field writes below from moving ahead of the count change above.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    segment.mode = 1;
    segment.clockTimeStampSec = static_cast<time_t>(clock.sec);
    segment.clockTimeStampUSec = static_cast<int>(clock.ns / 1000);
    segment.clockTimeStampNSec = static_cast<unsigned>(clock.ns);
    segment.receiveTimeStampSec = static_cast<time_t>(receive.sec);
    segment.receiveTimeStampUSec = static_cast<int>(receive.ns / 1000);
    segment.receiveTimeStampNSec = static_cast<unsigned>(receive.ns);
    segment.leap = static_cast<int>(sample.leap);
    segment.precision = kShmPrecision;
    segment.nsamples = 0;
    // The fields must be in place before the count moves again and valid returns to 1.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    segment.count = segment.count + 1;
    segment.valid = 1;
}
