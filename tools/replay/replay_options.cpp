#include "replay/replay_options.h"

#include <charconv>
#include <cstdio>

#include "platform/date_time.h"

namespace {

int64_t ParseMs(const std::string& text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        throw UsageError("--until needs a whole number of milliseconds, not \"" + text + "\"");
    }
    return value;
}

}  // namespace

int64_t ParseStartTime(const std::string& text) {
    unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int used = 0;
    const bool shaped = text.size() == 19 &&
                        std::sscanf(text.c_str(), "%4u-%2u-%2u %2u:%2u:%2u%n", &y, &mo, &d, &h, &mi,
                                    &s, &used) == 6 &&
                        used == 19;
    SYSTEMTIME t;
    t.wYear = static_cast<uint16_t>(y);
    t.wMonth = static_cast<uint16_t>(mo);
    t.wDay = static_cast<uint16_t>(d);
    t.wHour = static_cast<uint16_t>(h);
    t.wMinute = static_cast<uint16_t>(mi);
    t.wSecond = static_cast<uint16_t>(s);
    const auto ms = shaped ? EpochMsFromSystemTime(t) : std::nullopt;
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
        } else if (arg == "--until") {
            options.untilMs = ParseMs(value());
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError("unknown option " + arg);
        } else if (haveInput) {
            throw UsageError("only one input file may be given");
        } else {
            options.input = arg;
            haveInput = true;
        }
    }
    return options;
}
