#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "signal_generator/signal_generator.h"

namespace signal_generator {

// A bounded run: every edge at 0..duration ms and a record for every minute mark in (0, duration].
struct GeneratedSignal {
    bool initial_high = false;
    std::vector<SignalEdge> edges;
    std::vector<MinuteRecord> minutes;

    std::vector<int64_t> EdgeTimes() const;
};

// Throws std::invalid_argument as SignalGenerator does, and for a negative duration.
GeneratedSignal Generate(const GeneratorOptions& options);

// The times of every edge (both edges of each pulse), ascending.
std::vector<int64_t> GenerateEdges(const GeneratorOptions& options);

// The edge list as the replay tool reads it: optional '#' comment lines, then one time a line.
std::string FormatEdgeList(const std::vector<int64_t>& times, std::string_view comment = {});

}  // namespace signal_generator
