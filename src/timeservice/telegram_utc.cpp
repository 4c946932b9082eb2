/*
 * Converts the telegram's local minute to epoch seconds, then takes off the announced zone's
 * offset.
 */
#include "timeservice/telegram_utc.h"

#include "platform/date_time.h"

std::optional<int64_t> TelegramUtcSeconds(const SYSTEMTIME& german, ZoneBits zone) {
    if (zone.summer == zone.winter) {
        return std::nullopt;
    }
    SYSTEMTIME minute = german;
    minute.wSecond = 0;
    minute.wMilliseconds = 0;
    const std::optional<int64_t> localMs = EpochMsFromSystemTime(minute);
    if (!localMs) {
        return std::nullopt;
    }
    const int64_t zoneHours = zone.summer ? 2 : 1;
    // In summer 14:30 becomes 12:30 UTC, 7200 seconds less.
    return *localMs / 1000 - zoneHours * 3600;
}
