/*
 * Pads numbers on the left; text already as long as the width is never cut.
 */
#include "tool/format_num.h"

std::string FormatNum(int64_t value, int width) {
    std::string text = std::to_string(value);
    if (width > 0 && text.size() < static_cast<size_t>(width)) {
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    }
    return text;
}

std::string FormatNumZero(int64_t value, int width) {
    std::string text = FormatNum(value, width);
    // For -5 at width 4, two blanks and -5 become 0005, then -005.
    for (char& c : text) {
        if (c != ' ' && c != '-') {
            break;
        }
        c = '0';
    }
    if (value < 0) {
        text[0] = '-';
    }
    return text;
}
