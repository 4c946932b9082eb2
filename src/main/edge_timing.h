#pragma once

#include <cstdint>

// What both reception modes need to turn the counter readings of edges into time.

// Edges closer than this to the one before are spikes: they prove no signal.
inline constexpr int32_t kSpikeMax = 44;

// An interval in milliseconds as the decoders keep it: no edge for weeks still reads as one
// very long pause, never as a wrapped negative one.
int32_t ToInterval(int64_t ms);

// Milliseconds of `ticks` at `freq` ticks a second, rounded half to even, for any distance;
// saturates beyond what 64 bits hold.
int64_t TicksToMs(int64_t ticks, int64_t freq);

// Microseconds of a counter reading `ticks` at `freq` ticks a second, truncated; in two parts,
// so that a nanosecond counter of a long uptime does not overflow.
int64_t TicksToUs(int64_t ticks, int64_t freq);
