#include "platform/simulated/manual_wait_clock.h"

#include <algorithm>

namespace simulated_receiver {

SteadyTime ManualWaitClock::Now() {
    std::lock_guard guard(mutex_);
    return now_;
}

void ManualWaitClock::WaitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                                SteadyTime deadline) {
    uint64_t id = 0;
    {
        // Checking the time and joining the waiters in one step: an Advance either comes
        // before (and the check sees it) or finds this wait in the list and wakes it.
        std::lock_guard guard(mutex_);
        if (now_ >= deadline) {
            return;
        }
        if (autoAdvance_) {
            now_ = deadline;
            return;
        }
        id = nextId_++;
        waiters_.push_back({id, &wake, lock.mutex()});
        ++waitsBegun_;
    }
    begun_.notify_all();
    wake.wait(lock);
    std::lock_guard guard(mutex_);
    std::erase_if(waiters_, [id](const Waiter& w) { return w.id == id; });
}

void ManualWaitClock::Advance(std::chrono::steady_clock::duration by) {
    std::vector<Waiter> waiters;
    {
        std::lock_guard guard(mutex_);
        now_ += by;
        waiters = waiters_;
    }
    // Taking each waiter's lock before notifying: a wait that joined the list is then surely
    // blocked in its condition variable and cannot miss the call.
    for (const Waiter& w : waiters) {
        std::lock_guard guard(*w.mutex);
        w.wake->notify_all();
    }
}

void ManualWaitClock::SetAutoAdvance(bool on) {
    std::lock_guard guard(mutex_);
    autoAdvance_ = on;
}

void ManualWaitClock::AwaitWaitsBegun(int count) {
    std::unique_lock lock(mutex_);
    begun_.wait(lock, [&] { return waitsBegun_ >= count; });
}

}  // namespace simulated_receiver
