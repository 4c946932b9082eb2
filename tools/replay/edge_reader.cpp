/*
 * Pulls edge times out of a text stream one call at a time, so the recording is not held in memory
 * as a whole. Next reads lines until one yields a time. The line count and the last time kept
 * between calls let an error name its line and let the order be checked across calls.
 */
#include "replay/edge_reader.h"

#include <charconv>
#include <string_view>

namespace {

std::string_view Trim(std::string_view s) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

std::optional<int64_t> EdgeReader::Next() {
    std::string raw;
    while (std::getline(in_, raw)) {
        ++line_;
        const std::string_view text = Trim(raw);
        if (text.empty() || text.front() == '#') {
            continue;
        }
        int64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc::result_out_of_range) {
            throw EdgeInputError(line_, "edge time out of range: \"" + std::string(text) + "\"");
        }
        // from_chars stops at the first character it cannot use, so 12.5 parses as 12 and only the
        // end check refuses it.
        if (ec != std::errc() || end != text.data() + text.size()) {
            throw EdgeInputError(
                line_, "not a whole number of milliseconds: \"" + std::string(text) + "\"");
        }
        if (value < 0) {
            throw EdgeInputError(line_, "negative edge time " + std::to_string(value));
        }
        if (value > lastMs_) {
            throw EdgeInputError(line_,
                                 "edge time " + std::to_string(value) +
                                     " lies beyond the year 9999, which a replay cannot show");
        }
        if (last_ && value < *last_) {
            throw EdgeInputError(line_, "edge time " + std::to_string(value) +
                                            " is earlier than the one before (" +
                                            std::to_string(*last_) + ")");
        }
        last_ = value;
        return value;
    }
    // getline fails at the end of the input and on a broken stream alike; bad() tells them apart.
    // The line that failed was not counted yet, hence the + 1.
    if (in_.bad()) {
        throw EdgeInputError(line_ + 1, "read error");
    }
    return std::nullopt;
}
