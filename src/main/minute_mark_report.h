#pragma once

#include <cstdint>

#include "platform/system_time.h"

// What the decoder made of one minute mark, for diagnostic tools.
struct MinuteMarkReport {
    int32_t interval = 0;   // the measured milliseconds
    bool complete = false;  // count and parity passed
    bool valid = false;     // complete and passed the range and date checks
    bool summer = false;    // the minute announced summer time
    bool clockSet = false;  // the clock setter set the PC clock
    SYSTEMTIME telegram{};  // after the hour offset; meaningful only when valid
    SYSTEMTIME sent{};      // as sent, before the hour offset; meaningful only when valid
};

class MinuteMarkObserver {
  public:
    virtual ~MinuteMarkObserver() = default;
    virtual void OnMinuteMark(const MinuteMarkReport& report) = 0;
};
