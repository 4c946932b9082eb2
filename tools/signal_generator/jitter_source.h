#pragma once

#include <array>
#include <cstdint>

namespace signal_generator {

// Edge offsets drawn from a seed. Each minute has its own fixed set of draws, so a minute's
// jitter does not depend on which faults came before it or where the run started.
class JitterSource {
  public:
    // Two edges for each of the up to 61 seconds of a minute.
    static constexpr int kSlots = 61;
    using MinuteOffsets = std::array<int64_t, 2 * kSlots>;

    JitterSource(uint64_t seed, int64_t max_ms) : seed_(seed), max_ms_(max_ms) {}

    // Offsets of minute `minute`: [2s] for the edge that begins the pulse of second s, [2s+1]
    // for the edge that ends it.
    MinuteOffsets ForMinute(int64_t minute) const;

  private:
    uint64_t seed_;
    int64_t max_ms_;
};

}  // namespace signal_generator
