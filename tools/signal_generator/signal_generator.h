#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "signal_generator/generator_options.h"
#include "signal_generator/jitter_source.h"
#include "signal_generator/telegram_bits.h"

namespace signal_generator {

// One change of the line, in milliseconds since the start instant; `high` is the level after it.
struct SignalEdge {
    int64_t t_ms = 0;
    bool high = false;

    friend bool operator==(const SignalEdge&, const SignalEdge&) = default;
};

// One minute of the signal and what a receiver should make of it at its minute mark.
struct MinuteRecord {
    int64_t index = 0;  // 0 = the minute holding the start instant
    UtcMinute utc_start;
    // Where its second 0 begins (at or before 0 for the first minute) and where the next
    // minute's does, its minute mark: on the true signal's time, before slips and a fast base.
    int64_t start_ms = 0;
    int64_t end_ms = 0;
    MinuteInfo sent;           // what its bits describe (the German time at end_ms)
    TelegramBits bits{};       // the bits as sent, flipped ones included
    bool leap_second = false;  // second 59 carries a 0 pulse and second 60 none
    bool whole = false;        // the edge that begins its second 0 lies in the run
    int lost_pulses = 0;
    int flipped_bits = 0;
    int spikes = 0;        // spikes beginning within the minute
    bool dropout = false;  // a dropout touches the minute or its mark
    bool slipped = false;  // the time base jumps within it, or runs off throughout
    // The edge at which a receiver sees the minute mark (the next minute's first pulse begins),
    // when it is sent.
    std::optional<int64_t> mark_edge_ms;

    // No fault touches the minute, so a receiver must decode `sent` at `mark_edge_ms`. A minute
    // with faults may still decode (a spike inside a pause, say); that is the receiver's call.
    bool Intact() const {
        return whole && !leap_second && lost_pulses == 0 && flipped_bits == 0 && spikes == 0 &&
               !dropout && !slipped && mark_edge_ms.has_value();
    }
};

// One step of an unbounded run.
struct MinuteChunk {
    MinuteRecord minute;
    // Ascending, following on from the previous chunk; the minute's own mark edge comes with
    // the next chunk.
    std::vector<SignalEdge> edges;
    // Every edge earlier than this has now been delivered.
    int64_t complete_before_ms = 0;
};

// Produces the signal minute by minute for as long as asked, e.g. for sending it in real time.
// The options' duration is not used here. Throws std::invalid_argument for options that make
// no sense: a start that does not exist, negative times or widths, pulses that do not fit
// their second (the longer pulse plus twice the jitter must stay below 1000 ms), faults
// outside the seconds a minute has.
class SignalGenerator {
  public:
    explicit SignalGenerator(const GeneratorOptions& options);

    UtcTime Start() const { return start_; }
    // The line level just before the start instant (high inside a pulse that rises).
    bool InitialHigh() const { return initial_high_; }

    MinuteChunk NextMinute();

    // The record of any minute of the run, without generating it.
    MinuteRecord Minute(int64_t index) const;

  private:
    struct DropoutBound {
        int64_t t_ms;
        bool begins;
    };

    int64_t StartMs(int64_t index) const;
    // Where an edge of the true signal lands in the list: the slips and the fast time base.
    int64_t Warp(int64_t t_ms) const;
    // Both edges of every spike of the spike trains in minute `minute`, unordered.
    std::vector<int64_t> TrainSpikes(const MinuteRecord& minute) const;
    bool IsLeapMinute(int64_t index) const;
    bool IsLost(int64_t index, int second) const;
    bool InDropout(int64_t t_ms) const;
    // Both edges of every pulse sent in minute `index`, unordered.
    std::vector<int64_t> PulseToggles(const MinuteRecord& minute) const;
    bool LevelOf(bool active) const {
        return active == (options_.pulse_start == EdgeDirection::kRising);
    }
    void Validate() const;

    GeneratorOptions options_;  // lists sorted, dropouts merged
    UtcTime start_;
    UtcMinute first_minute_;
    JitterSource jitter_;
    bool initial_high_ = false;

    int64_t next_index_ = 0;
    std::vector<int64_t> pending_;  // pulse and spike edges not yet delivered
    std::vector<DropoutBound> dropout_bounds_;
    size_t next_bound_ = 0;
    bool raw_active_ = false;  // pulses and spikes alone
    bool in_dropout_ = false;
    bool out_active_ = false;  // what the line shows
};

}  // namespace signal_generator
