#pragma once

#include <time.h>

#include "platform/local_clock.h"

// CLOCK_REALTIME shown in the system time zone. Setting goes through `setClock` so that tests
// can watch it without touching the real clock.
class SystemLocalClock : public LocalClock {
  public:
    using SetClockFn = int (*)(clockid_t, const timespec*);

    explicit SystemLocalClock(SetClockFn setClock = ::clock_settime) : setClock_(setClock) {}

    SYSTEMTIME GetLocalTime() override;
    bool SetLocalTime(const SYSTEMTIME& localTime) override;

  private:
    SetClockFn setClock_;
};
