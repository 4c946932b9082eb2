/*
 * Collects the minutes of an unbounded generator into one bounded signal and writes edge times as
 * text. Generate pulls chunks until they are complete past the end, dropping the edges and minutes
 * that lie beyond it.
 */
#include "signal_generator/generate.h"

#include <algorithm>
#include <stdexcept>

namespace signal_generator {

std::vector<int64_t> GeneratedSignal::EdgeTimes() const {
    std::vector<int64_t> times;
    times.reserve(edges.size());
    for (const SignalEdge& edge : edges) {
        times.push_back(edge.t_ms);
    }
    return times;
}

GeneratedSignal Generate(const GeneratorOptions& options) {
    if (options.duration.count() < 0) {
        throw std::invalid_argument("duration must not be negative");
    }
    const int64_t end_ms = options.duration.count();
    SignalGenerator generator(options);
    GeneratedSignal signal;
    signal.initial_high = generator.InitialHigh();
    for (;;) {
        MinuteChunk chunk = generator.NextMinute();
        for (const SignalEdge& edge : chunk.edges) {
            if (edge.t_ms <= end_ms) {
                signal.edges.push_back(edge);
            }
        }
        MinuteRecord& minute = chunk.minute;
        if (minute.end_ms <= end_ms) {
            // A minute can end in time while jitter or a slip puts its mark edge past the end.
            // That edge is left out of the list, so the record must not name it.
            if (minute.mark_edge_ms && *minute.mark_edge_ms > end_ms) {
                minute.mark_edge_ms.reset();
            }
            signal.minutes.push_back(minute);
        }
        // Strictly greater, because an edge exactly at end_ms counts. For 180000 ms from a minute
        // start without faults, the third chunk is complete only before 180000, so a fourth is
        // drawn and brings the last mark edge.
        if (chunk.complete_before_ms > end_ms) {
            return signal;
        }
    }
}

std::vector<int64_t> GenerateEdges(const GeneratorOptions& options) {
    return Generate(options).EdgeTimes();
}

std::string FormatEdgeList(const std::vector<int64_t>& times, std::string_view comment) {
    std::string text;
    size_t line_start = 0;
    while (line_start < comment.size()) {
        // find gives npos for a last line without a newline, which min turns into the comment's
        // length.
        const size_t line_end = std::min(comment.find('\n', line_start), comment.size());
        text += "# ";
        text += comment.substr(line_start, line_end - line_start);
        text += '\n';
        line_start = line_end + 1;
    }
    for (int64_t t : times) {
        text += std::to_string(t);
        text += '\n';
    }
    return text;
}

}  // namespace signal_generator
