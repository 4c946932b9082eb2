#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

// How long a test double waits for another thread before it calls the test hung.
inline constexpr std::chrono::seconds kAwaitDeadline{30};

// Waits under `lock` until `ready` holds. A wait past the deadline stops the test with a line
// naming what never came, rather than leaving it to hang until the runner gives up.
template <class Ready>
void AwaitOrStop(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, Ready ready,
                 const char* what) {
    if (!changed.wait_for(lock, kAwaitDeadline, ready)) {
        std::fprintf(stderr, "no %s within %lld s: the test hangs\n", what,
                     static_cast<long long>(kAwaitDeadline.count()));
        std::abort();
    }
}
