#include "platform/error_text.h"

std::string FormatErrorText(int code, std::string_view message) {
    // System texts were fetched into a buffer of 256 characters, terminator included.
    message = message.substr(0, 255);
    while (!message.empty()) {
        const auto c = static_cast<unsigned char>(message.back());
        if (c != ' ' && c != '.' && c >= 0x20 && c != 0x7f) {
            break;
        }
        message.remove_suffix(1);
    }
    return std::to_string(code) + "=" + std::string(message);
}
