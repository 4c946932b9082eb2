#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// Turning a local wall-clock time into a UTC instant under a zone's rules.

// The zone's offset from UTC, in seconds, in force at a UTC instant (seconds since 1970).
using UtcOffsetAt = std::function<int64_t(int64_t utcSeconds)>;

// `localSeconds` counts the local wall-clock time as if it were UTC (seconds since 1970).
// A local time that occurs twice (clocks put back) gives the candidate nearest `nowUtc`; one
// that does not occur (clocks put forward) gives nullopt.
std::optional<int64_t> LocalToUtc(int64_t localSeconds, const UtcOffsetAt& offsetAt,
                                  int64_t nowUtc);
