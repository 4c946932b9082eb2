#include "timeservice/posix/system_realtime_source.h"

#include <time.h>

int64_t SystemRealtimeSource::NowNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}
