#include "main/grid_continuity.h"

#include <cstdlib>

namespace {

constexpr int64_t kMinuteUs = 60'000'000;
// A leap second and a steady clock that runs a little fast or slow over a few hours.
constexpr int64_t kSlackUs = 3'000'000;
// Beyond this the steady clock's own error could reach a minute: confirm afresh.
constexpr int64_t kMaxRunningUs = int64_t{24} * 60 * kMinuteUs;

}  // namespace

int64_t MinuteContinuity::MinutesAfter(const Anchor& a, int64_t markUs) {
    const int64_t elapsed = markUs - a.markUs;
    if (!a.set || elapsed <= 0 || elapsed > kMaxRunningUs) {
        return -1;
    }
    const int64_t minutes = (elapsed + kMinuteUs / 2) / kMinuteUs;
    if (minutes < 1 || std::llabs(elapsed - minutes * kMinuteUs) > kSlackUs) {
        return -1;
    }
    return minutes;
}

bool MinuteContinuity::Fits(const Anchor& a, int64_t utcMinute, int64_t markUs) {
    const int64_t minutes = MinutesAfter(a, markUs);
    return minutes > 0 && a.utcMinute + minutes == utcMinute;
}

MinuteContinuity::Verdict MinuteContinuity::Offer(int64_t utcMinute, int64_t markUs) {
    const Anchor now{true, utcMinute, markUs};
    if (Fits(running_, utcMinute, markUs)) {
        running_ = now;
        held_ = Anchor{};
        return Verdict::kFits;
    }
    if (Fits(held_, utcMinute, markUs)) {
        confirmedGap_ = utcMinute - held_.utcMinute;
        running_ = now;
        held_ = Anchor{};
        return Verdict::kConfirms;
    }
    held_ = now;
    return Verdict::kHeld;
}
