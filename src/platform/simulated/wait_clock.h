#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace simulated_receiver {

using SteadyTime = std::chrono::steady_clock::time_point;

// The clock the simulated receiver keeps its edges on, and the way it waits for them. Tests put
// a hand-moved clock here so that a run of minutes takes no real time.
class WaitClock {
  public:
    virtual ~WaitClock() = default;

    virtual SteadyTime Now() = 0;
    // Called with `lock` held; releases it while blocked. Returns once Now() has reached
    // `deadline`, when `wake` is notified, or for no reason at all: the caller checks again.
    virtual void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           SteadyTime deadline) = 0;
};

}  // namespace simulated_receiver
