#pragma once

#include "simulated_receiver/wait_clock.h"

namespace simulated_receiver {

// Real time: std::chrono::steady_clock, which no setting of the wall clock moves.
class SteadyWaitClock : public WaitClock {
  public:
    SteadyTime Now() override { return std::chrono::steady_clock::now(); }
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   SteadyTime deadline) override {
        wake.wait_until(lock, deadline);
    }
};

}  // namespace simulated_receiver
