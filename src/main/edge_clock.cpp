#include "main/edge_timing.h"
#include "main/main_form.h"
#include "platform/local_clock.h"
#include "platform/performance_counter.h"

int32_t TMainForm::MilliSecSinceMidnight() {
    const SYSTEMTIME t = svc_.clock.GetLocalTime();
    return ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
}

void TMainForm::MilliSec_reset() {
    // After the clock was set at a stamped minute mark the next interval still runs from that
    // mark, not from whenever its handler got to the reset.
    if (FSeen.valid) {
        FLastCounter = FSeen.counter;
    } else {
        svc_.counter.Query(FLastCounter);
    }
    FLastMilliSec = MilliSecSinceMidnight();
}

int64_t TMainForm::MilliSec_since_last_call() {
    return MilliSec_since_last_call(EdgeStamp{});
}

int64_t TMainForm::MilliSec_since_last_call(const EdgeStamp& seen) {
    int64_t now = seen.counter;
    int64_t freq = 0;
    if (seen.valid || svc_.counter.Query(now)) {
        svc_.counter.Frequency(freq);
        if (freq > 0) {
            const int64_t ticks = now - FLastCounter;
            FLastCounter = now;
            return TicksToMs(ticks, freq);
        }
        // A counter without a frequency cannot be turned into time; use the time of day.
    }
    const int32_t m = MilliSecSinceMidnight();
    const auto result =
        static_cast<int32_t>(static_cast<uint32_t>(m) - static_cast<uint32_t>(FLastMilliSec));
    FLastMilliSec = m;
    return result;
}
