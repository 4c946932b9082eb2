#include "platform/simulated/simulated_local_clock.h"

#include <cstdio>
#include <cstdlib>

#include "platform/date_time.h"

namespace simulated_receiver {

SYSTEMTIME SimulatedLocalClock::GetLocalTime() {
    const SYSTEMTIME real = real_.GetLocalTime();
    const auto realMs = EpochMsFromSystemTime(real);
    if (!realMs) {
        return real;
    }
    return SystemTimeFromEpochMs(*realMs + offsetMs_);
}

bool SimulatedLocalClock::SetLocalTime(const SYSTEMTIME& localTime) {
    SYSTEMTIME target = localTime;
    target.wDayOfWeek = 0;  // ignored, as by a real setting
    const auto targetMs = EpochMsFromSystemTime(target);
    const auto realMs = EpochMsFromSystemTime(real_.GetLocalTime());
    if (!targetMs || !realMs) {
        return false;
    }
    const int64_t deviationMs = *realMs + offsetMs_ - *targetMs;
    offsetMs_ = *targetMs - *realMs;
    if (notice_) {
        notice_(SetClockNotice(target, deviationMs));
    }
    return true;
}

std::string SetClockNotice(const SYSTEMTIME& target, int64_t deviationMs) {
    // Tenths of a second, rounded half away from zero.
    const int64_t tenths = (std::llabs(deviationMs) + 50) / 100;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Demo: Die Uhr würde jetzt auf %02u.%02u.%04u %02u:%02u:%02u gestellt "
                  "(PC-Uhr wich um %c%lld,%lld s ab).",
                  unsigned{target.wDay}, unsigned{target.wMonth}, unsigned{target.wYear},
                  unsigned{target.wHour}, unsigned{target.wMinute}, unsigned{target.wSecond},
                  deviationMs < 0 && tenths != 0 ? '-' : '+', static_cast<long long>(tenths / 10),
                  static_cast<long long>(tenths % 10));
    return text;
}

}  // namespace simulated_receiver
