#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "YYYY-MM-DD HH:MM:SS" (digits only, years 0000 to 9999) as milliseconds since 1970-01-01
// 00:00 of the same wall clock; nothing for text of another shape or a date or time that does
// not exist.
std::optional<int64_t> ParseWallClock(const std::string& text);
