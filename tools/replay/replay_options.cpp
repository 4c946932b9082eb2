/*
 * Turns the argument list into a ReplayOptions in one pass from left to right and throws
 * UsageError at the first argument it cannot use. Options not given keep the struct's defaults. A
 * value option given twice keeps its last value, while suspends add up.
 */
#include "replay/replay_options.h"

#include <charconv>

#include "tool/wall_clock_text.h"

namespace {

int64_t ParseMs(const std::string& text, const std::string& option = "--until") {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        throw UsageError(option + " needs a whole number of milliseconds, not \"" + text + "\"");
    }
    return value;
}

ReplayOptions::Suspend ParseSuspend(const std::string& text) {
    // Splits at the first colon, so 10:20:30 leaves 20:30 as the duration, which ParseMs refuses.
    // An empty half is refused as well.
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        throw UsageError("--suspend needs AT:MS, not \"" + text + "\"");
    }
    return {ParseMs(text.substr(0, colon), "--suspend"),
            ParseMs(text.substr(colon + 1), "--suspend")};
}

}  // namespace

int64_t ParseStartTime(const std::string& text) {
    const auto ms = ParseWallClock(text);
    if (!ms) {
        throw UsageError("--start needs a date and time \"YYYY-MM-DD HH:MM:SS\", not \"" + text +
                         "\"");
    }
    return *ms;
}

ReplayOptions ParseReplayOptions(const std::vector<std::string>& args) {
    ReplayOptions options;
    bool haveInput = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value so that the loop carries on behind it. The value is taken
        // whatever it looks like, even with a leading dash.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw UsageError(arg + " needs a value");
            }
            return args[++i];
        };
        if (arg == "--start") {
            options.startLocalMs = ParseStartTime(value());
        } else if (arg == "--settings") {
            options.settingsFile = value();
        } else if (arg == "--no-clock-right") {
            options.clockRight = false;
        } else if (arg == "--samples") {
            options.samples = true;
        } else if (arg == "--suspend") {
            options.suspends.push_back(ParseSuspend(value()));
        } else if (arg == "--until") {
            options.untilMs = ParseMs(value());
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone dash does not get here: it counts as the input file and stands for standard
            // input.
            throw UsageError("unknown option " + arg);
        } else if (haveInput) {
            throw UsageError("only one input file may be given");
        } else {
            options.input = arg;
            haveInput = true;
        }
    }
    // Has to wait for the end of the loop because --start may follow --until. With the default
    // start of 946684800000 the limit is 252455615999999 ms.
    if (options.untilMs && *options.untilMs > LastReplayMs(options.startLocalMs)) {
        throw UsageError("--until " + std::to_string(*options.untilMs) +
                         " lies beyond the year 9999, which a replay cannot show");
    }
    return options;
}
