#pragma once

// Scheduling priority of the calling thread.
class ThreadPriority {
  public:
    virtual ~ThreadPriority() = default;
    // Raises the calling thread to the highest normal level. Failures are ignored: the thread
    // then simply runs at the level it has.
    virtual void RaiseCurrentThread() = 0;
};
