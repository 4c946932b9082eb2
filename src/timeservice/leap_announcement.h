#pragma once

#include <cstdint>
#include <optional>

#include "timeservice/reference_sample.h"

// Decides whether a leap second is announced, from the leap bit of each minute. The bit has no
// parity of its own and a daemon whose leap file has expired inserts a leap second on the flag
// alone, so a warning is passed on only in the last hour of a month a leap second may end
// (June and December first, March and September second; never any other) and only once more
// than half the minutes of that hour carried the bit. An interferer that sets the bit for a
// few minutes, or at the end of another month, never reaches the daemon; a real announcement
// survives the bit being lost or unreadable in many minutes, and the leap minute's extra pulse
// being lost.
class LeapGuard {
  public:
    // Takes the minute that began at `minuteUtc` (seconds since 1970, UTC) with its leap bit:
    // read as 1 or 0, or nullopt when unreadable. Returns the warning to pass on with the
    // seconds of that minute. Minutes never offered count as not carrying the bit.
    LeapWarning OnMinute(int64_t minuteUtc, std::optional<bool> leapBit);

    // Forgets every minute seen.
    void Reset();

  private:
    int64_t hourStart_ = -1;  // UTC seconds of the last hour being counted
    uint64_t carried_ = 0;    // bit m: minute m of that hour carried the leap bit
};
