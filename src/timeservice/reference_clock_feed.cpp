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

}  // namespace

void ReferenceClockFeed::OnBit(int32_t second, bool one) {
    if (second == 17) {
        zone_.summer = one;
    } else if (second == 18) {
        zone_.winter = one;
    } else if (second == 19) {
        leapBit_ = one;
    }
    if (pending_ && pending_->second == second) {
        sink_.Take(pending_->sample);
    }
    pending_.reset();
}

void ReferenceClockFeed::OnMinuteMark(const MinuteMarkSeen& mark) {
    pending_.reset();  // second 58 ends with its pulse; anything still waiting had none
    const std::optional<int64_t> utc =
        mark.valid ? TelegramUtcSeconds(mark.telegram, zone_) : std::nullopt;
    const bool leapBit = leapBit_;
    zone_ = ZoneBits{};
    leapBit_ = false;
    if (!utc) {
        Stop();
        return;
    }

    // The pair is judged on UTC, so that it holds across the changes of summer time.
    const bool paired = lastGoodUtc_ && *utc == *lastGoodUtc_ + 60;
    lastGoodUtc_ = utc;
    if (!paired || mark.interval > kLateMinuteMark) {
        minuteUtc_.reset();
        return;
    }
    minuteUtc_ = utc;
    nextSecond_ = 1;
    // The announcement runs through the hour before the leap second.
    leap_ = leapBit ? LeapWarning::kInsert : LeapWarning::kNone;
    // A clock set at this mark makes the edge's stamp belong to the old clock.
    if (mark.clockSet) {
        lastEdgeNs_.reset();
        return;
    }
    lastEdgeNs_ = ReceivedNs(mark.seen);
    pending_ = Pending{0, {*utc * kNsPerSecond, *lastEdgeNs_, leap_}};
}

void ReferenceClockFeed::OnSecondStart(int32_t second, const EdgeStamp& seen) {
    pending_.reset();
    if (!minuteUtc_) {
        return;
    }
    const int64_t received = ReceivedNs(seen);
    const bool onTime =
        !lastEdgeNs_ || std::llabs(received - *lastEdgeNs_ - kNsPerSecond) <= kEdgeToleranceNs;
    if (second != nextSecond_ || !onTime) {
        Stop();  // a second lost or counted twice, or an edge that is not a second's start
        return;
    }
    ++nextSecond_;
    lastEdgeNs_ = received;
    pending_ = Pending{second, {(*minuteUtc_ + second) * kNsPerSecond, received, leap_}};
}

void ReferenceClockFeed::OnSignalFault() {
    Stop();
}

void ReferenceClockFeed::Stop() {
    pending_.reset();
    minuteUtc_.reset();
    lastGoodUtc_.reset();
    lastEdgeNs_.reset();
}

int64_t ReferenceClockFeed::ReceivedNs(const EdgeStamp& seen) {
    return seen.valid ? seen.realtimeNs : clock_.NowNs();
}
