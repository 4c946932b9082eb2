#pragma once

#include <cstdint>

#include "platform/posix/posix_calls.h"

// One look at a port's input lines: the driver's counters of line changes and line errors
// (TIOCGICOUNT), and the levels of the modem inputs (TIOCMGET). A driver may refuse either.
struct LineState {
    bool haveCounts = false;
    int cts = 0, dsr = 0, rng = 0, dcd = 0;
    int frame = 0, overrun = 0, parity = 0, brk = 0, bufOverrun = 0;
    bool haveLevels = false;
    int levels = 0;  // TIOCM_ bits
};

LineState ReadLineState(const PosixCalls& calls, int fd);

// What changes whenever a modem input changes: the driver's counters where it keeps them,
// else the input levels.
struct LineMark {
    int cts = 0, dsr = 0, rng = 0, dcd = 0, levels = 0;
    bool operator==(const LineMark&) const = default;
};
LineMark MarkOf(const LineState& state);

// The EV_ bits of what changed from `before` to `after`: EV_CTS, EV_DSR, EV_RING, EV_RLSD,
// EV_BREAK, EV_ERR. The counters count every change, so two changes of a line between two
// looks still show; where the driver keeps no counters the levels are compared, which sees a
// line that changed and changed back as unchanged, and no errors.
uint32_t LineEvents(const LineState& before, const LineState& after);

// The CE_ bits of the line errors counted from `before` to `after`.
uint32_t LineErrors(const LineState& before, const LineState& after);
