#pragma once

#include <chrono>
#include <optional>

// German legal time: CET (UTC+1) all year except CEST (UTC+2) from 01:00 UTC on the last
// Sunday of March to 01:00 UTC on the last Sunday of October.
namespace signal_generator {

using Millis = std::chrono::milliseconds;
using UtcTime = std::chrono::sys_time<Millis>;
using LocalTime = std::chrono::local_time<Millis>;
using UtcMinute = std::chrono::sys_time<std::chrono::minutes>;

// The instants (UTC) at which summer time begins and ends in `year`.
std::chrono::sys_seconds SummerTimeBegins(std::chrono::year year);
std::chrono::sys_seconds SummerTimeEnds(std::chrono::year year);

bool IsSummerTime(UtcTime utc);

struct GermanTime {
    LocalTime local;
    bool summer = false;
};

GermanTime ToGermanTime(UtcTime utc);

// In autumn the local hour 02:00-02:59 comes twice, first in summer time, then in winter time.
enum class RepeatedHour { kSummerTime, kWinterTime };

// The UTC instant of a German wall-clock reading. Empty for a reading in the hour skipped in
// spring (02:00-02:59 on the last Sunday of March).
std::optional<UtcTime> GermanTimeToUtc(LocalTime local,
                                       RepeatedHour repeated = RepeatedHour::kSummerTime);

}  // namespace signal_generator
