/*
 * Builds the replay's output lines by joining strings, without a JSON library. Numbers and flags
 * are written bare, and captions go through JsonString for escaping. ReportField reads a field
 * back and relies on the exact spacing used here, one blank after each colon, so writers and
 * reader must change together.
 */
#include "replay/report_json.h"

#include <cmath>
#include <cstdio>

#include "platform/date_time.h"

namespace {

std::string Bool(bool b) {
    return b ? "true" : "false";
}

// The width is a minimum: 7 at width 2 gives 07, while a longer number is written in full.
std::string Pad(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// Seconds with millisecond resolution, without trailing zeros: 3, -1.5, 0.25.
std::string Seconds(double days) {
    // Rounding to whole milliseconds comes first and the sign is added last, so a tiny negative
    // difference gives 0 and not -0. For -1500 ms the parts are 1 and 500, giving -1.5.
    const long long ms = std::llround(days * 86'400'000.0);
    std::string text = std::to_string(std::llabs(ms) / 1000);
    if (const long long frac = std::llabs(ms) % 1000; frac != 0) {
        // The padding keeps the zeros after the point: 50 ms becomes 050 and then 05, so the
        // result reads 0.05. As frac is not 0, a digit is left after trimming.
        std::string digits = Pad(static_cast<int>(frac), 3);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return ms < 0 ? "-" + text : text;
}

std::string Telegram(const SYSTEMTIME& t) {
    return "\"" + Pad(t.wYear, 4) + "-" + Pad(t.wMonth, 2) + "-" + Pad(t.wDay, 2) + " " +
           Pad(t.wHour, 2) + ":" + Pad(t.wMinute, 2) + "\"";
}

}  // namespace

std::string PcTimeJson(int64_t localMs) {
    const SYSTEMTIME t = SystemTimeFromEpochMs(localMs);
    return "\"" + Pad(t.wYear, 4) + "-" + Pad(t.wMonth, 2) + "-" + Pad(t.wDay, 2) + " " +
           Pad(t.wHour, 2) + ":" + Pad(t.wMinute, 2) + ":" + Pad(t.wSecond, 2) + "." +
           Pad(t.wMilliseconds, 3) + "\"";
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                // Where char is signed, a byte such as 0xE4 is negative and would pass for a
                // control character without the cast. Bytes from 0x80 up are copied unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string MinuteMarkJson(const MinuteMarkLine& l) {
    // Without a valid telegram its date and weekday become null, so that leftover values do not
    // read as a time. The other fields are written either way.
    const bool valid = l.mark.valid;
    return "{\"t\": " + std::to_string(l.t) + ", \"interval\": " + std::to_string(l.mark.interval) +
           ", \"complete\": " + Bool(l.mark.complete) + ", \"valid\": " + Bool(valid) +
           ", \"telegram\": " + (valid ? Telegram(l.mark.telegram) : "null") +
           ", \"dow\": " + (valid ? std::to_string(l.mark.telegram.wDayOfWeek) : "null") +
           ", \"summer\": " + Bool(l.mark.summer) + ", \"clock_set\": " + Bool(l.mark.clockSet) +
           ", \"clock_diff\": " + Seconds(l.clockDiffDays) +
           ", \"status\": " + std::to_string(l.status) +
           ", \"time_line\": " + JsonString(l.timeLine) +
           ", \"date_line\": " + JsonString(l.dateLine) + ", \"pc\": " + PcTimeJson(l.pcLocalMs) +
           "}";
}

std::string EndJson(int32_t status, const std::string& timeLine, const std::string& dateLine) {
    // The end field tells this line from those of the minute marks.
    return "{\"end\": true, \"status\": " + std::to_string(status) +
           ", \"time_line\": " + JsonString(timeLine) + ", \"date_line\": " + JsonString(dateLine) +
           "}";
}

std::string ReportField(const std::string& line, const std::string& key) {
    // The opening quote is part of the search, or t would also match the tail of clock_set.
    const auto at = line.find("\"" + key + "\": ");
    if (at == std::string::npos) {
        return {};
    }
    // The 4 covers two quotes, the colon and the blank.
    const auto from = at + key.size() + 4;
    return line.substr(from, line.find_first_of(",}", from) - from);
}
