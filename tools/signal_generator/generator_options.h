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

// A steady interferer: a spike at the same phase of every second, `phase_ms` after the second
// begins, for the seconds that begin in from_ms..to_ms.
struct SpikeTrain {
    int64_t from_ms = 0;
    int64_t to_ms = 0;
    int64_t phase_ms = 0;
    int64_t width_ms = 5;
};

// A gap of `width_ms` inside every pulse, `offset_ms` after it began, for the pulses that begin
// in from_ms..to_ms; a pulse shorter than the offset has none.
struct PulseGap {
    int64_t offset_ms = 0;
    int64_t width_ms = 0;
    int64_t from_ms = 0;
    int64_t to_ms = INT64_MAX;
};

// From `at_ms` on, every edge comes `by_ms` later, or earlier when negative: the time base of the
// list jumps. A jump back loses the edges of the -by_ms before it, so that the list still ascends.
struct Slip {
    int64_t at_ms = 0;
    int64_t by_ms = 0;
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
    std::vector<SpikeTrain> spike_trains;
    std::vector<PulseGap> pulse_gaps;
    std::vector<Slip> slips;
    // The time base of the list runs this many millionths fast (slow when negative); applied
    // after the slips.
    int32_t fast_ppm = 0;
};

// The start as a UTC instant. Throws std::invalid_argument for a German reading that does not
// exist (the hour skipped in spring).
UtcTime StartInstant(const GeneratorOptions& options);

}  // namespace signal_generator
