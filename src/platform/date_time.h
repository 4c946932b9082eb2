#pragma once

#include <cstdint>
#include <optional>

#include "platform/system_time.h"

// Conversions between SYSTEMTIME and DateTime on the standard calendar types.

// Date and time of day of `t` as a DateTime. False (and `out` untouched) when the date does
// not exist (day 31 in a short month, month 0, ...) or a time field is out of range.
bool TryEncodeDateTime(const SYSTEMTIME& t, DateTime& out);

// All eight fields of `value`, rounded to the millisecond; wDayOfWeek counts
// 1 = Monday ... 7 = Sunday, as the time code does.
SYSTEMTIME DecodeDateTime(DateTime value);

// Day of week of `value`, 1 = Sunday ... 7 = Saturday.
int DayOfWeek(DateTime value);

// Wall-clock fields and milliseconds since 1970-01-01 00:00 of the same (zone-less) clock.
std::optional<int64_t> EpochMsFromSystemTime(const SYSTEMTIME& t);
SYSTEMTIME SystemTimeFromEpochMs(int64_t ms);
