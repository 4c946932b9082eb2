#pragma once

#include <cstdint>

#include "timeservice/reference_sample.h"

// The leap warning to pass on with the seconds of the minute that begins at `minuteUtc`
// (seconds since 1970), given the leap bit of its telegram and of the telegram one minute
// before. The bit has no parity of its own, and a daemon whose leap file has expired inserts a
// leap second on the flag alone: so it counts only when read twice in a row, and only in the
// last hour of a month in UTC, the one hour a leap second can follow.
LeapWarning LeapToPass(int64_t minuteUtc, bool leapBit, bool previousLeapBit);
