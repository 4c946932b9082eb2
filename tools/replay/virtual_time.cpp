/*
 * Stands in for the PC's counter, clock and timers, all computed from the shared replay time.
 * Nothing here moves that time; the timers only keep when they are due, and the replay fires them.
 */
#include "replay/virtual_time.h"

#include <algorithm>

#include "platform/date_time.h"

bool ReplayCounter::Query(int64_t& ticks) {
    int64_t running = time_.now;
    for (const StopSpan& stop : stops_) {
        if (time_.now > stop.atMs) {
            running -= std::min(time_.now - stop.atMs, stop.ms);
        }
    }
    // At 200 ppm, 60000 ms give 60012000 ticks. Frequency still reports 1000000 a second, so the
    // form measures 60.012 s.
    ticks = ppm_ == 0 ? running : running * 1000 + running * ppm_ / 1000;
    return true;
}

bool ReplayCounter::Frequency(int64_t& ticksPerSecond) {
    ticksPerSecond = ppm_ == 0 ? 1000 : 1'000'000;
    return true;
}

SYSTEMTIME ReplayClock::GetLocalTime() {
    return SystemTimeFromEpochMs(LocalMs());
}

bool ReplayClock::SetLocalTime(const SYSTEMTIME& localTime) {
    const auto target = EpochMsFromSystemTime(localTime);
    if (!mayBeSet_ || !target) {
        return false;
    }
    // Only the offset changes, so the clock runs on from the new time.
    offsetMs_ = *target - time_.now;
    return true;
}

void ReplayTimer::SetEnabled(bool enabled) {
    if (enabled && !enabled_) {
        due_ = time_.now + interval_;
    }
    enabled_ = enabled;
}

void ReplayTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    due_ = time_.now + interval_;
}

void ReplayTimer::Fire() {
    // Rescheduled before the handler runs, so that an interval set in it is not overwritten.
    due_ += interval_;
    if (OnTimer) {
        OnTimer();
    }
}

void ReplayTimer::SkipTo(int64_t last) {
    if (interval_ > 0 && due_ < last) {
        due_ += (last - due_) / interval_ * interval_;
    }
}
