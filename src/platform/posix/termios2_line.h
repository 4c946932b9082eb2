#pragma once

#include "platform/posix/line_plan.h"
#include "platform/posix/posix_calls.h"

// Programs the terminal settings of `plan` on `fd` through termios2, which takes any speed
// (14400 and 56000 have no classic constant). 0 on success, -1 with errno set otherwise.
int ApplyLinePlan(const PosixCalls& calls, int fd, const LinePlan& plan);

// The output speed `fd` is programmed to, in bits per second; -1 with errno on failure.
long ReadLineSpeed(const PosixCalls& calls, int fd);
