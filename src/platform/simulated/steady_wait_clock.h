#pragma once

#include <sys/prctl.h>

#include "platform/simulated/wait_clock.h"

namespace simulated_receiver {

// Real time: std::chrono::steady_clock, which no setting of the wall clock moves.
class SteadyWaitClock : public WaitClock {
  public:
    SteadyTime Now() override { return std::chrono::steady_clock::now(); }
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   SteadyTime deadline) override {
        // The kernel may let a timed wait run up to 50 µs over (its timer slack), which would
        // make every simulated edge that much late; a receiver's edge is on time.
        static thread_local const bool kTight = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
        (void)kTight;
        wake.wait_until(lock, deadline);
    }
};

}  // namespace simulated_receiver
