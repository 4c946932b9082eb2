/*
 * Keeps cores occupied while a benchmark measures: the workers poll one shared stop flag, which
 * the destructor sets before it joins them.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

// Spins on `count` threads until destroyed: a machine with every core busy.
class BusyLoops {
  public:
    explicit BusyLoops(int count) {
        for (int i = 0; i < count; ++i) {
            threads_.emplace_back([this] {
                unsigned long n = 0;
                while (!stop_.load(std::memory_order_relaxed)) {
                    benchmark::DoNotOptimize(++n);
                }
            });
        }
    }
    ~BusyLoops() {
        stop_ = true;
        for (auto& t : threads_) {
            t.join();
        }
    }
    // The workers reach stop_ through the captured this, so the object must stay at its address
    // while they run.
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};
