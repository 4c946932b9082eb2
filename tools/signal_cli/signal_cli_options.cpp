/*
 * Turns the command line into generator options, starting from a three-minute default run that the
 * arguments then change. The helpers split and convert the text of one value, and text they refuse
 * ends the parsing with a SignalUsageError that quotes it. Mostly the form of a value is checked
 * here; whether times, widths and pulses make sense is settled when SignalGenerator validates the
 * result.
 */
#include "signal_cli_options.h"

#include "tool/wall_clock_text.h"

#include <charconv>
#include <chrono>
#include <cstdint>

namespace sg = signal_generator;
using namespace std::chrono;

namespace {

// The whole text must be the number: from_chars stops at the first foreign character, so "12a"
// ends early and is refused, while empty or overflowing text comes back as an error code.
int64_t Number(const std::string& text, const std::string& option, bool mayBeNegative = false) {
    int64_t value = 0;
    // from_chars takes a minus but no plus, so a plus is stepped over by hand where signs are
    // allowed.
    const bool plus = mayBeNegative && !text.empty() && text[0] == '+';
    const char* begin = text.data() + (plus ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || (value < 0 && !mayBeNegative)) {
        throw SignalUsageError(option + " needs a whole number, not \"" + text + "\"");
    }
    return value;
}

// A:B, or A:B:C:D when `four` may be given.
std::vector<int64_t> Numbers(const std::string& text, const std::string& option, bool four,
                             bool lastMayBeNegative = false) {
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t colon = text.find(':', from);
        // On the last part colon is npos, and substr cuts the huge count to the rest of the text.
        // "5:" gives the parts "5" and "", and Number refuses the empty one.
        parts.push_back(text.substr(from, colon - from));
        if (colon == std::string::npos) {
            break;
        }
        from = colon + 1;
    }
    if (parts.size() != 2 && !(four && parts.size() == 4)) {
        throw SignalUsageError(option + " needs " + (four ? "A:B or A:B:C:D" : "two numbers A:B") +
                               ", not \"" + text + "\"");
    }
    std::vector<int64_t> values;
    for (size_t i = 0; i < parts.size(); ++i) {
        values.push_back(Number(parts[i], option, lastMayBeNegative && i + 1 == parts.size()));
    }
    return values;
}

std::pair<int64_t, int64_t> Pair(const std::string& text, const std::string& option) {
    const std::vector<int64_t> values = Numbers(text, option, false);
    return {values[0], values[1]};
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
    // July is summer time, so this reading stands for 08:36 UTC.
    options.start =
        sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h + 36min}};
    options.duration = 3min;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw SignalUsageError(arg + " needs a value");
            }
            // Advancing i keeps the loop from reading the value as an option. arg stays bound to
            // the option's own element, so messages made after this still name the option.
            return args[++i];
        };
        if (arg == "--start") {
            // The repeated field keeps its default, so a reading in the doubled autumn hour means
            // its first pass, in summer time.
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
            // A second --jitter replaces the first, unlike the options that append to a list.
            options.jitter = {static_cast<uint64_t>(seed), max};
        } else if (arg == "--dropout") {
            const auto [from, to] = Pair(value(), arg);
            options.dropouts.push_back({from, to});
        } else if (arg == "--slip") {
            // A sign is allowed on the last number alone: 5000:-200 is a jump back, -5000:200 is
            // refused.
            const std::vector<int64_t> v = Numbers(value(), arg, false, true);
            options.slips.push_back({v[0], v[1]});
        } else if (arg == "--spike-train") {
            const std::vector<int64_t> v = Numbers(value(), arg, true);
            // SpikeTrain's own to_ms of 0 would fail validation, so without FROM:TO the window is
            // set to the whole run.
            sg::SpikeTrain train{0, INT64_MAX, v[0], v[1]};
            if (v.size() == 4) {
                train.from_ms = v[2];
                train.to_ms = v[3];
            }
            options.spike_trains.push_back(train);
        } else if (arg == "--pulse-gap") {
            const std::vector<int64_t> v = Numbers(value(), arg, true);
            sg::PulseGap gap{v[0], v[1]};
            if (v.size() == 4) {
                gap.from_ms = v[2];
                gap.to_ms = v[3];
            }
            options.pulse_gaps.push_back(gap);
        } else if (arg == "--fast") {
            const int64_t ppm = Number(value(), arg, true);
            // Checked on the 64-bit value, before the narrowing to int32_t could change it.
            if (ppm <= -1'000'000 || ppm >= 1'000'000) {
                throw SignalUsageError("--fast needs millionths between -999999 and 999999");
            }
            options.fast_ppm = static_cast<int32_t>(ppm);
        } else {
            throw SignalUsageError("unknown argument " + arg);
        }
    }
    return options;
}
