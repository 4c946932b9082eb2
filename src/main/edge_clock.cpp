#include <cmath>
#include <limits>

#include "main/main_form.h"
#include "platform/local_clock.h"
#include "platform/performance_counter.h"

int32_t TMainForm::MilliSecSinceMidnight() {
    const SYSTEMTIME t = svc_.clock.GetLocalTime();
    return ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
}

void TMainForm::MilliSec_reset() {
    svc_.counter.Query(FLastCounter);
    FLastMilliSec = MilliSecSinceMidnight();
}

int64_t TMainForm::MilliSec_since_last_call() {
    int64_t now = 0;
    int64_t freq = 0;
    if (svc_.counter.Query(now)) {
        svc_.counter.Frequency(freq);
        if (freq > 0) {
            const int64_t ticks = now - FLastCounter;
            const long double ms = static_cast<long double>(ticks * 1000) / freq;
            FLastCounter = now;
            // Rounds half to even under the default rounding mode.
            return std::llrint(ms);
        }
        // A counter without a frequency cannot be turned into time; use the time of day.
    }
    const int32_t m = MilliSecSinceMidnight();
    const auto result =
        static_cast<int32_t>(static_cast<uint32_t>(m) - static_cast<uint32_t>(FLastMilliSec));
    FLastMilliSec = m;
    return result;
}
