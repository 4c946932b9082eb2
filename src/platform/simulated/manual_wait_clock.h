#pragma once

#include <cstdint>
#include <vector>

#include "platform/simulated/wait_clock.h"

namespace simulated_receiver {

// A clock that moves only when told, for tests. Either the test moves it (Advance wakes every
// wait so that it looks at the new time), or, with auto-advance, each wait jumps the clock to
// its own deadline at once, so that a whole run plays on one thread with exact edge times.
// Objects waiting through it must outlive any Advance running at the same time.
class ManualWaitClock : public WaitClock {
  public:
    explicit ManualWaitClock(SteadyTime start = SteadyTime{}, bool autoAdvance = false)
        : now_(start), autoAdvance_(autoAdvance) {}

    SteadyTime Now() override;
    void WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   SteadyTime deadline) override;

    void Advance(std::chrono::steady_clock::duration by);
    void SetAutoAdvance(bool on);

    // Blocks until `count` waits in all have begun to block: a test's hand-shake with a
    // waiting thread, not a wait for time.
    void AwaitWaitsBegun(int count);

  private:
    struct Waiter {
        uint64_t id;
        std::condition_variable* wake;
        std::mutex* mutex;
    };

    std::mutex mutex_;
    std::condition_variable begun_;
    SteadyTime now_;
    bool autoAdvance_;
    std::vector<Waiter> waiters_;
    uint64_t nextId_ = 0;
    int waitsBegun_ = 0;
};

}  // namespace simulated_receiver
