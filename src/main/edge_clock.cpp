#include <cmath>
#include <limits>

#include "main/main_form.h"
#include "platform/local_clock.h"
#include "platform/performance_counter.h"

namespace {

// Milliseconds of `ticks`, rounded half to even, for any distance: whole seconds and the rest
// are scaled apart so that nothing overflows (ticks * 1000 does after 107 days at 1 GHz).
// Saturates beyond what 64 bits hold.
int64_t TicksToMs(int64_t ticks, int64_t freq) {
    constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / 1000 - 1;
    const int64_t seconds = ticks / freq;
    const int64_t rest = ticks % freq;  // same sign as ticks, |rest| < freq
    if (seconds > kMaxSeconds) {
        return std::numeric_limits<int64_t>::max();
    }
    if (seconds < -kMaxSeconds) {
        return std::numeric_limits<int64_t>::min();
    }
    const long double restMs = freq <= std::numeric_limits<int64_t>::max() / 1000
                                   ? static_cast<long double>(rest * 1000) / freq
                                   : static_cast<long double>(rest) * 1000 / freq;
    // seconds * 1000 is even, so rounding the rest alone rounds the sum half to even (under
    // the default rounding mode).
    return seconds * 1000 + std::llrint(restMs);
}

}  // namespace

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
