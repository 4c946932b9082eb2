#include "timeservice/leap_announcement.h"

#include <chrono>

LeapWarning LeapToPass(int64_t minuteUtc, bool leapBit, bool previousLeapBit) {
    using namespace std::chrono;
    if (!leapBit || !previousLeapBit) {
        return LeapWarning::kNone;
    }
    const sys_seconds at{seconds{minuteUtc}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const bool lastDay = date.day() == year_month_day_last{date.year() / date.month() / last}.day();
    const bool lastHour = at - day >= hours{23};
    return lastDay && lastHour ? LeapWarning::kInsert : LeapWarning::kNone;
}
