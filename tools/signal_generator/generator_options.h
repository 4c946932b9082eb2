#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "signal_generator/german_time.h"

namespace signal_generator {

// A start given as a German wall-clock reading (seconds and milliseconds allowed).
struct GermanLocalStart {
    LocalTime time;
    RepeatedHour repeated = RepeatedHour::kSummerTime;
};

// Which way the line moves when a pulse begins; it moves back when the pulse ends.
enum class EdgeDirection { kRising, kFalling };

// Minutes are counted from 0, the minute holding the start instant (possibly begun before it).
struct LostPulse {
    int64_t minute = 0;
    int second = 0;  // 0..58, or 59 in a minute with a leap second
};

struct FlippedBit {
    int64_t minute = 0;
    int bit = 0;  // 0..58
};

// A short extra change of the line: inside a pause a brief pulse, inside a pulse a brief gap.
struct Spike {
    int64_t at_ms = 0;  // since the start instant
    int64_t width_ms = 25;
};

// Each edge moves by a whole number of milliseconds in -max_ms..+max_ms, drawn from `seed`.
struct Jitter {
    uint64_t seed = 0;
    int64_t max_ms = 0;
};

// The line rests (no pulses) from `from_ms` up to `to_ms`.
struct Dropout {
    int64_t from_ms = 0;
    int64_t to_ms = 0;
};

struct GeneratorOptions {
    std::variant<UtcTime, GermanLocalStart> start = UtcTime{};
    // Generate() covers edges at 0..duration ms (both ends included); 3 minutes from a minute
    // start thus ends with the third minute mark. The unbounded generator ignores it.
    Millis duration{0};
    Millis short_pulse{100};
    Millis long_pulse{200};
    EdgeDirection pulse_start = EdgeDirection::kRising;
    // A leap second after second 59 of this UTC minute (e.g. 23:59 UTC on 31 December).
    std::optional<UtcMinute> leap_second_after;

    std::vector<LostPulse> lost_pulses;
    std::vector<FlippedBit> flipped_bits;
    std::vector<Spike> spikes;
    Jitter jitter;
    std::vector<Dropout> dropouts;
};

// The start as a UTC instant. Throws std::invalid_argument for a German reading that does not
// exist (the hour skipped in spring).
UtcTime StartInstant(const GeneratorOptions& options);

}  // namespace signal_generator
