/*
 * Trims blanks, takes off one sign and reads the rest as digits; the first other character gives
 * min, so "12abc" is not read as 12.
 */
#include "tool/spin_edit_value.h"

#include <algorithm>
#include <cctype>

int32_t SpinEditValue(std::string_view text, int32_t min, int32_t max) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return min;
    }
    // Digits beyond the range only push the number further out: saturate instead of overflowing.
    constexpr int64_t kFarOut = int64_t{1} << 40;
    int64_t magnitude = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return min;
        }
        // Once at 2^40 the value stays there, beyond every 32-bit bound, and ten times that still
        // fits in 64 bits.
        magnitude = std::min(kFarOut, magnitude * 10 + (c - '0'));
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Needs min <= max, as std::clamp does.
    return static_cast<int32_t>(std::clamp<int64_t>(value, min, max));
}
