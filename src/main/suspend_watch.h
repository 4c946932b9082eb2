#pragma once

#include <cstdint>
#include <cstdlib>

// Watches the wall clock against the steady counter. A jump between them means the counter
// stood still while the wall clock ran on (a suspend), or the wall clock was stepped: whatever
// was counted on the steady clock across it is no longer sure.
class SuspendWatch {
  public:
    static constexpr int64_t kJumpNs = 2'000'000'000;

    // One moment on both clocks; true when the two moved apart by more than kJumpNs since
    // the last one. A wall time of 0 is unknown and tells nothing.
    bool Jumped(int64_t steadyUs, int64_t wallNs) {
        if (wallNs == 0) {
            return false;
        }
        const int64_t offset = wallNs - steadyUs * 1000;
        const bool jumped = known_ && std::llabs(offset - offsetNs_) > kJumpNs;
        known_ = true;
        offsetNs_ = offset;
        return jumped;
    }
    // The wall clock was set on purpose: the next moment starts the watch again.
    void Forget() { known_ = false; }

  private:
    bool known_ = false;
    int64_t offsetNs_ = 0;
};
