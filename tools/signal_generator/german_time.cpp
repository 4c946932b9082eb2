/*
 * Converts between UTC and German legal time from the two switch instants of a year. Both
 * directions rest on IsSummerTime, which works on UTC, where no hour is skipped or repeated.
 */
#include "signal_generator/german_time.h"

namespace signal_generator {

using namespace std::chrono;

namespace {

sys_seconds OneOClockUtcOnLastSunday(year y, month m) {
    return sys_seconds{sys_days{y / m / Sunday[last]}} + hours{1};
}

}  // namespace

sys_seconds SummerTimeBegins(year y) {
    return OneOClockUtcOnLastSunday(y, March);
}

sys_seconds SummerTimeEnds(year y) {
    return OneOClockUtcOnLastSunday(y, October);
}

bool IsSummerTime(UtcTime utc) {
    const year y = year_month_day{floor<days>(utc)}.year();
    return utc >= SummerTimeBegins(y) && utc < SummerTimeEnds(y);
}

GermanTime ToGermanTime(UtcTime utc) {
    const bool summer = IsSummerTime(utc);
    const hours offset{summer ? 2 : 1};
    return GermanTime{LocalTime{(utc + offset).time_since_epoch()}, summer};
}

// Tries both offsets and keeps those that agree with the season at the resulting instant. 02:30 on
// 2004-03-28 gives 01:30 UTC (already summer) and 00:30 UTC (still winter), so neither fits. 02:30
// on 2004-10-31 gives the same UTC hours with the seasons reversed, so both fit and `repeated`
// decides.
std::optional<UtcTime> GermanTimeToUtc(LocalTime local, RepeatedHour repeated) {
    const UtcTime asWinter = UtcTime{local.time_since_epoch()} - hours{1};
    const UtcTime asSummer = UtcTime{local.time_since_epoch()} - hours{2};
    const bool winterFits = !IsSummerTime(asWinter);
    const bool summerFits = IsSummerTime(asSummer);
    if (winterFits && summerFits) {
        return repeated == RepeatedHour::kSummerTime ? asSummer : asWinter;
    }
    if (winterFits) {
        return asWinter;
    }
    if (summerFits) {
        return asSummer;
    }
    return std::nullopt;
}

}  // namespace signal_generator
