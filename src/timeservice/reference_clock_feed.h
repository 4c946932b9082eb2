#pragma once

#include <cstdint>
#include <optional>

#include "main/time_signal_observer.h"
#include "timeservice/late_edge_filter.h"
#include "timeservice/leap_announcement.h"
#include "timeservice/reference_sample.h"
#include "timeservice/telegram_utc.h"

class RealtimeSource;
class SampleSink;

// Turns the seconds a decoder sees into samples for a time daemon. Samples start at a good
// minute mark that is exactly one minute after the previous good one and on time, and then
// follow every second of that minute; a fault stops them until the next such pair.
//
// A second's sample is whole once the pulse that follows its edge has been read, and only when
// the edge came a second after the one before: a spike that looks like a leading edge, or a
// count of seconds that slipped, never reaches the daemon; nor does an edge stamped late, off
// the grid of the seconds before it. It is written with the next edge, a second after its
// own, whether its pulse was short or long, so that samples come evenly spaced.
class ReferenceClockFeed : public TimeSignalObserver {
  public:
    ReferenceClockFeed(RealtimeSource& clock, SampleSink& sink) : clock_(clock), sink_(sink) {}

    void OnSecondStart(int32_t second, const EdgeStamp& seen) override;
    void OnBit(int32_t second, bool one) override;
    void OnMinuteMark(const MinuteMarkSeen& mark) override;
    void OnSignalFault() override;
    void OnClockSet() override;
    void OnMarkEdgeRefuted() override;

    // True while the seconds of the current minute are being passed on.
    bool Sampling() const { return minuteUtc_.has_value(); }

  private:
    struct Pending {
        int32_t second;
        ReferenceSample sample;
        bool whole = false;  // its pulse has been read
    };
    struct Edge {
        int32_t second;
        int64_t ns;
    };

    int64_t ReceivedNs(const EdgeStamp& seen);
    bool LeapMinute() const;  // the minute being sampled ends with a leap second
    static bool MarkOnTime(int64_t markNs, const std::optional<Edge>& lastEdge);
    void WriteWhole();
    void Stop();

    RealtimeSource& clock_;
    SampleSink& sink_;

    // Bits of the minute being received.
    ZoneBits zone_;
    bool leapBit_ = false;

    std::optional<int64_t> lastGoodUtc_;  // UTC seconds of the previous good minute mark
    std::optional<int64_t> minuteUtc_;    // UTC seconds of second 0 while sampling
    int32_t nextSecond_ = 0;
    // A pulse was lost since the mark: a pause of whole seconds looks the same when the edges
    // jumped on by as many seconds, so the count is unproven until the next mark.
    bool unproven_ = false;
    std::optional<int64_t> lastEdgeNs_;  // when the previous leading edge was seen
    std::optional<Edge> minuteEdge_;     // the last leading edge of this minute, sampled or not
    LeapGuard leapGuard_;
    LeapWarning leap_ = LeapWarning::kNone;
    std::optional<Pending> pending_;  // waits for its pulse, then for its moment to be written
    LateEdgeFilter grid_;
    bool markLearnt_ = false;  // grid_ learnt the last mark's edge, and no edge since
};
