#include "timeservice/leap_announcement.h"

#include <bit>
#include <chrono>

namespace {

// The last hour of a month counts only where a leap second may follow it.
bool LeapMayEnd(std::chrono::month m) {
    const unsigned n = static_cast<unsigned>(m);
    return n % 3 == 0;  // March, June, September, December
}

}  // namespace

LeapWarning LeapGuard::OnMinute(int64_t minuteUtc, std::optional<bool> leapBit) {
    using namespace std::chrono;
    const sys_seconds at{seconds{minuteUtc}};
    const year_month_day date{floor<days>(at)};
    const sys_days nextMonth =
        sys_days{year_month_day_last{date.year() / date.month() / last}} + days{1};
    const sys_seconds hourStart = nextMonth - hours{1};
    if (!LeapMayEnd(date.month()) || at < hourStart) {
        return LeapWarning::kNone;
    }
    const int64_t start = hourStart.time_since_epoch().count();
    if (start != hourStart_) {
        hourStart_ = start;
        carried_ = 0;
    }
    if (leapBit.value_or(false)) {
        carried_ |= uint64_t{1} << ((minuteUtc - start) / 60);
    }
    // More than half of the hour's sixty minutes.
    return std::popcount(carried_) > 30 ? LeapWarning::kInsert : LeapWarning::kNone;
}

void LeapGuard::Reset() {
    hourStart_ = -1;
    carried_ = 0;
}
