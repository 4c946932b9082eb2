#pragma once

#include "platform/thread_priority.h"

// Thread priorities as nice values: the highest normal level is two nice steps above the
// thread's own. Lowering a nice value needs a privilege most users lack; then nothing changes.
class PosixThreadPriority : public ThreadPriority {
  public:
    void RaiseCurrentThread() override;
};
