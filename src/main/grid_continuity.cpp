#include "main/grid_continuity.h"

#include <cstdlib>

#include "main/telegram_bits.h"

namespace {

constexpr int64_t kMinuteUs = 60'000'000;
constexpr int64_t kSecondsPerMinute = 60;
// Across a break only the steady clock counts: a leap second and a clock that runs a little
// fast or slow over a few hours.
constexpr int64_t kSlackUs = 3'000'000;
// Beyond this the steady clock's own error could reach a minute: confirm afresh.
constexpr int64_t kMaxRunningUs = int64_t{24} * 60 * kMinuteUs;
// Within one run of the grid: the leap seconds that may lie between.
constexpr int64_t kSlackSeconds = 2;
// Consecutive minutes of clean disagreement that replace a running time the grid still
// follows. An hour's bits change at most once an hour, so a wrong running time shows a changed
// difference within the hour; this many minutes in a row without one agreeing telegram and
// without a mended bit are far beyond what random faults produce.
constexpr int kChallengeMinutes = 15;

}  // namespace

int64_t MinuteContinuity::MinutesAfter(const Anchor& a, const Reading& r) {
    if (!a.set) {
        return -1;
    }
    if (a.at.run == r.run) {
        const int64_t seconds = r.runSecond - a.at.runSecond;
        const int64_t minutes = (seconds + kSecondsPerMinute / 2) / kSecondsPerMinute;
        if (seconds <= 0 || minutes < 1 ||
            std::llabs(seconds - minutes * kSecondsPerMinute) > kSlackSeconds) {
            return -1;
        }
        return minutes;
    }
    const int64_t elapsed = r.markUs - a.at.markUs;
    if (elapsed <= 0 || elapsed > kMaxRunningUs) {
        return -1;
    }
    const int64_t minutes = (elapsed + kMinuteUs / 2) / kMinuteUs;
    if (minutes < 1 || std::llabs(elapsed - minutes * kMinuteUs) > kSlackUs) {
        return -1;
    }
    return minutes;
}

bool MinuteContinuity::Fits(const Anchor& a, const Reading& r) {
    const int64_t minutes = MinutesAfter(a, r);
    return minutes > 0 && a.at.utcMinute + minutes == r.utcMinute;
}

MinuteContinuity::Verdict MinuteContinuity::Take(const Reading& r, int64_t gap) {
    confirmedGap_ = gap;
    running_ = Anchor{true, r};
    held_ = Anchor{};
    challenger_ = Anchor{};
    challengeMinutes_ = 0;
    return gap == 0 ? Verdict::kFits : Verdict::kConfirms;
}

MinuteContinuity::Verdict MinuteContinuity::Challenge(const Reading& r) {
    const int64_t minutes = MinutesAfter(running_, r);
    if (r.mended || minutes < 1) {
        challenger_ = Anchor{};  // a mended bit never counts against the running time
        challengeMinutes_ = 0;
        return Verdict::kHeld;
    }
    // What the running time says this minute's bits should be, and where the telegram differs.
    const uint64_t difference =
        (r.timeBits ^ TimeBits(running_.at.utcMinute + minutes, r.zoneMinutes)) & kTimeBitsMask;
    if (challengeMinutes_ > 0 && MinutesAfter(challenger_, r) == 1 && Fits(challenger_, r)) {
        ++challengeMinutes_;
        differenceChanged_ = differenceChanged_ || difference != challengeDifference_;
    } else {
        challengeMinutes_ = 1;
        differenceChanged_ = false;
    }
    challenger_ = Anchor{true, r};
    challengeDifference_ = difference;
    if (challengeMinutes_ >= kChallengeMinutes && differenceChanged_) {
        return Take(r, 1);
    }
    return Verdict::kHeld;
}

MinuteContinuity::Verdict MinuteContinuity::Offer(const Reading& r) {
    if (Fits(running_, r)) {
        return Take(r, 0);
    }
    // The grid has not broken since the running time was confirmed: it still holds.
    if (running_.set && running_.at.run == r.run) {
        held_ = Anchor{};
        return Challenge(r);
    }
    if (Fits(held_, r) && !held_.at.mended && !r.mended) {
        return Take(r, r.utcMinute - held_.at.utcMinute);
    }
    held_ = Anchor{true, r};
    return Verdict::kHeld;
}
