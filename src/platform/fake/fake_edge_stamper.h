#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "platform/edge_stamper.h"
#include "platform/fake/await_deadline.h"
#include "platform/performance_counter.h"

// Stamps with whatever a test's counter reads; the wall time is the test's `realtimeNs`.
// Stamps may be taken on another thread: AwaitStamps lets the test move its counter only after
// that thread has read it.
class FakeEdgeStamper : public EdgeStamper {
  public:
    explicit FakeEdgeStamper(PerformanceCounter& counter) : counter_(counter) {}

    EdgeStamp Stamp() override {
        std::lock_guard lock(mutex_);
        EdgeStamp stamp;
        stamp.valid = counter_.Query(stamp.counter);
        stamp.realtimeNs = realtimeNs;
        ++stamps_;
        if (entered_.count(std::this_thread::get_id()) == 0) {
            ++strayStamps_;
        }
        taken_.notify_all();
        return stamp;
    }
    void EnterStampingThread() override {
        std::lock_guard lock(mutex_);
        entered_.insert(std::this_thread::get_id());
    }
    // Stamps taken by a thread that had not entered as the stamping one.
    int StrayStamps() {
        std::lock_guard lock(mutex_);
        return strayStamps_;
    }
    // Whether `thread` entered as a stamping thread.
    bool Entered(std::thread::id thread) {
        std::lock_guard lock(mutex_);
        return entered_.count(thread) != 0;
    }
    // Blocks until `count` stamps have been taken in all.
    void AwaitStamps(int count) {
        std::unique_lock lock(mutex_);
        AwaitOrStop(
            taken_, lock, [&] { return stamps_ >= count; }, "edge stamp");
    }
    int Stamps() {
        std::lock_guard lock(mutex_);
        return stamps_;
    }

    int64_t realtimeNs = 0;  // set before stamps are taken

  private:
    PerformanceCounter& counter_;
    std::mutex mutex_;
    std::condition_variable taken_;
    int stamps_ = 0;
    int strayStamps_ = 0;
    std::set<std::thread::id> entered_;
};
