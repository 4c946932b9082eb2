#pragma once

#include <atomic>

#include "platform/thread_priority.h"

// Counts the raises instead of changing any priority.
class FakeThreadPriority : public ThreadPriority {
  public:
    std::atomic<int> raises{0};
    void RaiseCurrentThread() override { ++raises; }
};
