#pragma once

#include <cstdint>

#include "platform/edge_stamp.h"
#include "platform/system_time.h"

// One minute mark as a decoder saw it.
struct MinuteMarkSeen {
    const EdgeStamp& seen;  // the edge that ended the mark: the start of second 0
    int32_t interval = 0;   // the measured milliseconds of the mark
    bool valid = false;     // count, parity, range and date all passed
    bool clockSet = false;  // the PC clock was set at this mark, after `seen` was taken
    // The telegram of the minute the mark begins, as sent: German time without the display
    // offsets; seconds are 0. Meaningful only when valid.
    SYSTEMTIME telegram{};
    // The zone the decoder decided for that minute (60 CET, 120 CEST), which then counts
    // instead of the zone bits heard; 0 when it decided none.
    int32_t zoneMinutes = 0;
};

// What a decoder tells whoever follows the seconds of the time signal as they happen (the
// reference-clock feed for a time daemon). Every decoding mode calls it the same way.
class TimeSignalObserver {
  public:
    virtual ~TimeSignalObserver() = default;
    // The leading edge of second `second` (1..59) of the current minute: the edge that ends
    // a pause.
    virtual void OnSecondStart(int32_t second, const EdgeStamp& seen) = 0;
    // The pulse of second `second` has been read as a 0 or a 1.
    virtual void OnBit(int32_t second, bool one) = 0;
    // A minute mark ended, good or not.
    virtual void OnMinuteMark(const MinuteMarkSeen& mark) = 0;
    // The signal broke down: a spike, a lost pulse, too many seconds in a minute.
    virtual void OnSignalFault() = 0;
    // The PC clock was set after the last edge told: stamps taken before belong to the old
    // clock and must not be passed on.
    virtual void OnClockSet() {}
    // The edge told with the last minute mark was not where second 0 began: an edge nearer the
    // grid came after it. That moment must not be passed on.
    virtual void OnMarkEdgeRefuted() {}
};
