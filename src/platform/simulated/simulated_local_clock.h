#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/local_clock.h"

namespace simulated_receiver {

// The PC's local time as the demo shows it: the real clock plus an offset. Setting it moves
// only the offset, so the program sees its clock set, and tells the user what a real setting
// would have done. The real clock is only ever read.
class SimulatedLocalClock : public LocalClock {
  public:
    using Notice = std::function<void(const std::string&)>;

    SimulatedLocalClock(LocalClock& real, Notice notice)
        : real_(real), notice_(std::move(notice)) {}

    SYSTEMTIME GetLocalTime() override;
    // False, with nothing changed, for a time that does not exist.
    bool SetLocalTime(const SYSTEMTIME& localTime) override;

    // How far this clock is ahead of the real one.
    int64_t OffsetMs() const { return offsetMs_; }

  private:
    LocalClock& real_;
    Notice notice_;
    int64_t offsetMs_ = 0;
};

// "Demo: Die Uhr würde jetzt auf 14.07.2004 10:38:00 gestellt (PC-Uhr wich um +5,0 s ab)."
// `deviationMs` is how far the PC clock was ahead of `target`.
std::string SetClockNotice(const SYSTEMTIME& target, int64_t deviationMs);

}  // namespace simulated_receiver
