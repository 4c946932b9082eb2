#pragma once

#include "platform/system_time.h"

// The PC's local wall clock.
class LocalClock {
  public:
    virtual ~LocalClock() = default;
    // wDayOfWeek of the result counts 1 = Monday ... 7 = Sunday.
    virtual SYSTEMTIME GetLocalTime() = 0;
    // Sets the clock to the given local time (wDayOfWeek is ignored). False when refused.
    virtual bool SetLocalTime(const SYSTEMTIME& localTime) = 0;
};
