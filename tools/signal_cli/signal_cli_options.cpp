#include "signal_cli_options.h"

#include "tool/wall_clock_text.h"

#include <charconv>
#include <chrono>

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
    const auto ms = ParseWallClock(text);
    if (!ms) {
        throw SignalUsageError("--start needs an existing time \"YYYY-MM-DD HH:MM:SS\", not \"" +
                               text + "\"");
    }
    return sg::LocalTime{milliseconds{*ms}};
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
