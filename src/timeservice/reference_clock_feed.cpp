#include "timeservice/reference_clock_feed.h"

#include <cstdlib>

#include "timeservice/realtime_source.h"
#include "timeservice/sample_sink.h"

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;
// A longer mark means the pulse of second 0 was lost: its edge is not the full minute.
constexpr int32_t kLateMinuteMark = 2000;
// How far a leading edge may stray from one second after the one before: the receiver's
// jitter and, for edges timed where they are handled, the delay of a busy machine.
constexpr int64_t kEdgeToleranceNs = 100'000'000;
// Later than any pulse ends: a pulse read this long after its edge was told when its second
// was over (the grid reception), and its sample goes out at once.
constexpr int64_t kPulseOverNs = 500'000'000;

}  // namespace

void ReferenceClockFeed::OnBit(int32_t second, bool one) {
    if (second == 17) {
        zone_.summer = one;
    } else if (second == 18) {
        zone_.winter = one;
    } else if (second == 19) {
        leapBit_ = one;
    }
    if (!pending_ || pending_->whole || pending_->second != second) {
        pending_.reset();
        return;
    }
    pending_->whole = true;
    // The last pulsed second waits for what comes next: the mark confirms it, an edge where
    // none belongs shows it was the mark already.
    const bool lastPulse = second == (LeapMinute() ? 59 : 58);
    if (!lastPulse && clock_.NowNs() - pending_->sample.receivedNs >= kPulseOverNs) {
        WriteWhole();
    }
}

void ReferenceClockFeed::OnMinuteMark(const MinuteMarkSeen& mark) {
    WriteWhole();  // second 58, whose pulse was read before the mark
    pending_.reset();
    markLearnt_ = false;
    unproven_ = false;
    // A decoder that decided the zone by evidence knows it better than this minute's bits.
    const ZoneBits zone =
        mark.zoneMinutes == 0 ? zone_ : ZoneBits{mark.zoneMinutes == 120, mark.zoneMinutes == 60};
    const std::optional<int64_t> utc =
        mark.valid ? TelegramUtcSeconds(mark.telegram, zone) : std::nullopt;
    const bool leapBit = leapBit_;
    zone_ = ZoneBits{};
    leapBit_ = false;
    const std::optional<Edge> lastEdge = minuteEdge_;
    minuteEdge_.reset();
    if (!utc) {
        Stop();
        return;
    }

    // The pair is judged on UTC, so that it holds across the changes of summer time.
    const bool paired = lastGoodUtc_ && *utc == *lastGoodUtc_ + 60;
    lastGoodUtc_ = utc;
    const LeapWarning leap = leapGuard_.OnMinute(*utc, leapBit);
    const int64_t markNs = ReceivedNs(mark.seen);
    if (!paired || mark.interval > kLateMinuteMark || !MarkOnTime(markNs, lastEdge)) {
        minuteUtc_.reset();
        return;
    }
    minuteUtc_ = utc;
    nextSecond_ = 1;
    leap_ = leap;
    // A clock set at this mark makes the edge's stamp belong to the old clock.
    if (mark.clockSet) {
        lastEdgeNs_.reset();
        return;
    }
    lastEdgeNs_ = markNs;
    markLearnt_ = true;
    if (grid_.Accept(markNs)) {
        pending_ = Pending{0, {*utc * kNsPerSecond, markNs, leap_}};
    }
}

void ReferenceClockFeed::OnSecondStart(int32_t second, const EdgeStamp& seen) {
    // Second 59 has no pulse but in the minute that ends with a leap second: an edge there
    // means the count of seconds slipped against the signal, and the second before it, still
    // pending, was most likely the minute mark.
    if (minuteUtc_ && (second > 59 || (second == 59 && !LeapMinute()))) {
        Stop();
    }
    WriteWhole();
    pending_.reset();
    markLearnt_ = false;
    const int64_t received = ReceivedNs(seen);
    const bool onGrid = grid_.Accept(received);
    minuteEdge_ = Edge{second, received};
    if (!minuteUtc_) {
        return;
    }
    // A second whose pulse was lost is skipped; the edge after it must then come as many whole
    // seconds after the last one.
    const int64_t seconds = second - (nextSecond_ - 1);
    const bool onTime = !lastEdgeNs_ || std::llabs(received - *lastEdgeNs_ -
                                                   seconds * kNsPerSecond) <= kEdgeToleranceNs;
    if (second < nextSecond_ || !onTime) {
        Stop();  // a second counted twice, or an edge that is not a second's start
        return;
    }
    nextSecond_ = second + 1;
    lastEdgeNs_ = received;
    unproven_ = unproven_ || seconds > 1;
    if (!onGrid || unproven_) {
        // Stamped too late to tell its second, or after a lost pulse before the mark proved
        // the count again: no sample, but the count goes on.
        return;
    }
    pending_ = Pending{second, {(*minuteUtc_ + second) * kNsPerSecond, received, leap_}};
}

// The mark's edge is held to the edges before it like every other second's, so that a late
// edge does not make a sample of its own: it begins second 60 of the minute that ends.
bool ReferenceClockFeed::MarkOnTime(int64_t markNs, const std::optional<Edge>& lastEdge) {
    if (!lastEdge) {
        return true;
    }
    const int64_t expected = lastEdge->ns + (60 - lastEdge->second) * kNsPerSecond;
    return std::llabs(markNs - expected) <= kEdgeToleranceNs;
}

bool ReferenceClockFeed::LeapMinute() const {
    return leap_ == LeapWarning::kInsert && (*minuteUtc_ + 60) % 86'400 == 0;
}

void ReferenceClockFeed::OnSignalFault() {
    Stop();
}

void ReferenceClockFeed::OnClockSet() {
    // The pending sample and the last edge were stamped by the old clock.
    pending_.reset();
    lastEdgeNs_.reset();
}

void ReferenceClockFeed::OnMarkEdgeRefuted() {
    // The edge was earlier than the second's start: the late-edge filter, which holds to the
    // earliest edges, must not learn it.
    if (markLearnt_) {
        grid_.Withdraw();
        markLearnt_ = false;
    }
    if (pending_ && pending_->second == 0) {
        pending_.reset();
    }
}

void ReferenceClockFeed::WriteWhole() {
    if (pending_ && pending_->whole) {
        sink_.Take(pending_->sample);
        pending_.reset();
    }
}

void ReferenceClockFeed::Stop() {
    pending_.reset();
    unproven_ = false;
    minuteUtc_.reset();
    lastGoodUtc_.reset();
    lastEdgeNs_.reset();
}

int64_t ReferenceClockFeed::ReceivedNs(const EdgeStamp& seen) {
    return seen.valid ? seen.realtimeNs : clock_.NowNs();
}
