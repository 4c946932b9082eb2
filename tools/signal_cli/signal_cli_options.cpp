#include "signal_cli_options.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace sg = signal_generator;
using namespace std::chrono;

namespace {

int64_t Number(const std::string& text, const std::string& option) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        throw SignalUsageError(option + " needs a whole number, not \"" + text + "\"");
    }
    return value;
}

std::pair<int64_t, int64_t> Pair(const std::string& text, const std::string& option) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        throw SignalUsageError(option + " needs two numbers A:B, not \"" + text + "\"");
    }
    return {Number(text.substr(0, colon), option), Number(text.substr(colon + 1), option)};
}

sg::LocalTime Start(const std::string& text) {
    unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int used = 0;
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4u-%2u-%2u %2u:%2u:%2u%n", &y, &mo, &d, &h, &mi, &s, &used) !=
            6 ||
        used != 19) {
        throw SignalUsageError("--start needs \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
    }
    const year_month_day date{year{static_cast<int>(y)}, month{mo}, day{d}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) {
        throw SignalUsageError("--start names no existing time: \"" + text + "\"");
    }
    return sg::LocalTime{local_days{date} + hours{h} + minutes{mi} + seconds{s}};
}

}  // namespace

sg::GeneratorOptions ParseSignalOptions(const std::vector<std::string>& args) {
    sg::GeneratorOptions options;
    options.start =
        sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h + 36min}};
    options.duration = 3min;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw SignalUsageError(arg + " needs a value");
            }
            return args[++i];
        };
        if (arg == "--start") {
            options.start = sg::GermanLocalStart{Start(value())};
        } else if (arg == "--minutes") {
            options.duration = minutes{Number(value(), arg)};
        } else if (arg == "--lose") {
            const auto [minute, second] = Pair(value(), arg);
            options.lost_pulses.push_back({minute, static_cast<int>(second)});
        } else if (arg == "--flip") {
            const auto [minute, bit] = Pair(value(), arg);
            options.flipped_bits.push_back({minute, static_cast<int>(bit)});
        } else if (arg == "--spike") {
            options.spikes.push_back({Number(value(), arg), 25});
        } else if (arg == "--jitter") {
            const auto [seed, max] = Pair(value(), arg);
            options.jitter = {static_cast<uint64_t>(seed), max};
        } else {
            throw SignalUsageError("unknown argument " + arg);
        }
    }
    return options;
}
