#pragma once

#include <cstdint>
#include <optional>

#include "platform/system_time.h"

// The zone a telegram announces in its bits 17 (summer time, CEST) and 18 (CET).
struct ZoneBits {
    bool summer = false;
    bool winter = false;
};

// Seconds since 1970 UTC of the German time `german` (seconds are ignored) in the zone the
// bits announce: CET is UTC+1, CEST UTC+2. Nullopt when the bits do not name exactly one
// zone or the date does not exist.
std::optional<int64_t> TelegramUtcSeconds(const SYSTEMTIME& german, ZoneBits zone);
