/*
 * Turns a fixed-width date and time text into milliseconds: the shape is checked first, then the
 * six numbers are read and passed to EpochMsFromSystemTime, whose result is returned.
 */
#include "tool/wall_clock_text.h"

#include <cstdio>
#include <string_view>

#include "platform/date_time.h"

namespace {

// Exactly "YYYY-MM-DD HH:MM:SS": scanf alone would also take blanks and signs in the numbers.
bool HasShape(const std::string& text) {
    constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kShape.size()) {
        return false;
    }
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the shape takes one digit; every other character must match itself.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<int64_t> ParseWallClock(const std::string& text) {
    unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int used = 0;
    // %n does not add to the count sscanf returns, hence six; 19 is the full length of the shape.
    if (!HasShape(text) ||
        std::sscanf(text.c_str(), "%4u-%2u-%2u %2u:%2u:%2u%n", &y, &mo, &d, &h, &mi, &s, &used) !=
            6 ||
        used != 19) {
        return std::nullopt;
    }
    SYSTEMTIME t;
    t.wYear = static_cast<uint16_t>(y);
    t.wMonth = static_cast<uint16_t>(mo);
    t.wDay = static_cast<uint16_t>(d);
    t.wHour = static_cast<uint16_t>(h);
    t.wMinute = static_cast<uint16_t>(mi);
    t.wSecond = static_cast<uint16_t>(s);
    return EpochMsFromSystemTime(t);
}
