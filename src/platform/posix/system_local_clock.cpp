/*
 * Splits the real-time clock into local calendar fields and, the other way, turns such fields into
 * UTC to set it.
 */
#include "platform/posix/system_local_clock.h"

#include <cerrno>

#include "platform/date_time.h"
#include "platform/local_time_conversion.h"

namespace {

// Seconds east of UTC at that instant, daylight saving included: 3600 for UTC+1. LocalToUtc takes
// this as its offset source; a failed conversion counts as UTC.
int64_t OffsetAt(int64_t utcSeconds) {
    const time_t t = static_cast<time_t>(utcSeconds);
    tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    return local.tm_gmtoff;
}

}  // namespace

SYSTEMTIME SystemLocalClock::GetLocalTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    SYSTEMTIME t;
    t.wYear = static_cast<uint16_t>(local.tm_year + 1900);
    t.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    t.wDay = static_cast<uint16_t>(local.tm_mday);
    // tm counts Sunday as 0, here it is 7; Monday to Saturday stay 1 to 6.
    t.wDayOfWeek = static_cast<uint16_t>(local.tm_wday == 0 ? 7 : local.tm_wday);
    t.wHour = static_cast<uint16_t>(local.tm_hour);
    t.wMinute = static_cast<uint16_t>(local.tm_min);
    // A leap second, which tm gives as 60, is reported as 59.
    t.wSecond = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    t.wMilliseconds = static_cast<uint16_t>(ts.tv_nsec / 1'000'000);
    return t;
}

bool SystemLocalClock::SetLocalTime(const SYSTEMTIME& lt) {
    const auto localMs = EpochMsFromSystemTime(lt);
    if (!localMs) {
        errno = EINVAL;
        return false;
    }
    // The milliseconds dropped here return in `target` as nanoseconds: 250 becomes 250,000,000.
    const int64_t localSeconds = *localMs / 1000;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const auto utc = LocalToUtc(localSeconds, OffsetAt, now.tv_sec);
    if (!utc) {
        errno = EINVAL;  // that local time does not exist today
        return false;
    }
    const timespec target{static_cast<time_t>(*utc),
                          static_cast<long>(lt.wMilliseconds) * 1'000'000};
    return setClock_(CLOCK_REALTIME, &target) == 0;
}
