#include "platform/posix/clock_edge_stamper.h"

#include <sched.h>
#include <time.h>

namespace {

bool ReadNs(clockid_t clock, int64_t& ns) {
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) {
        return false;
    }
    ns = static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    return true;
}

}  // namespace

EdgeStamp ClockEdgeStamper::Stamp() {
    EdgeStamp stamp;
    // The counter first: it times the interval, which matters more than the wall time.
    stamp.valid = ReadNs(CLOCK_MONOTONIC, stamp.counter);
    if (stamp.valid && !ReadNs(CLOCK_REALTIME, stamp.realtimeNs)) {
        stamp.valid = false;
    }
    return stamp;
}

void ClockEdgeStamper::EnterStampingThread() {
    // For this thread only (pid 0), and not passed on to anything it might start.
    sched_param param{};
    param.sched_priority = 1;
    (void)sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param);
}
