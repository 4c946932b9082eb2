#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "platform/thread_priority.h"

// Thread priorities as nice values: the highest normal level is two nice steps above the
// thread's own. Lowering a nice value needs CAP_SYS_NICE or a nice limit (RLIMIT_NICE) that
// allows it; without, the thread runs on at its level and `notice`, when given, hears so once.
class PosixThreadPriority : public ThreadPriority {
  public:
    using Notice = std::function<void(const std::string&)>;
    // Sets the nice value of thread `tid`; 0 or -1 and errno, as setpriority().
    using SetNice = std::function<int(int tid, int nice)>;

    explicit PosixThreadPriority(Notice notice = {});
    PosixThreadPriority(Notice notice, SetNice setNice);

    void RaiseCurrentThread() override;

  private:
    Notice notice_;
    SetNice setNice_;
    std::atomic<bool> told_{false};
};
