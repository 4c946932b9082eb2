#include "signal_generator/jitter_source.h"

#include <random>

namespace signal_generator {

namespace {

// A uniform whole number in 0..span-1 by rejection, written out here because the standard
// distributions may give different numbers on different libraries.
uint64_t UniformBelow(std::mt19937& engine, uint64_t span) {
    constexpr uint64_t kRange = uint64_t{1} << 32;
    const uint64_t limit = kRange - kRange % span;
    uint64_t draw = engine();
    while (draw >= limit) {
        draw = engine();
    }
    return draw % span;
}

}  // namespace

JitterSource::MinuteOffsets JitterSource::ForMinute(int64_t minute) const {
    MinuteOffsets offsets{};
    if (max_ms_ <= 0) {
        return offsets;
    }
    const auto m = static_cast<uint64_t>(minute);
    std::seed_seq seq{static_cast<uint32_t>(seed_), static_cast<uint32_t>(seed_ >> 32),
                      static_cast<uint32_t>(m), static_cast<uint32_t>(m >> 32)};
    std::mt19937 engine(seq);
    const auto span = static_cast<uint64_t>(2 * max_ms_ + 1);
    for (int64_t& offset : offsets) {
        offset = static_cast<int64_t>(UniformBelow(engine, span)) - max_ms_;
    }
    return offsets;
}

}  // namespace signal_generator
