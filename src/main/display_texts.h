#pragma once

#include <cstdint>
#include <string>

#include "platform/system_time.h"

// The two lines of the main window.
struct DisplayLines {
    std::string time;
    std::string date;
};

// Lines of the decoded-time mode, from the snapshot and the receiver status.
DisplayLines DecodedTimeLines(const SYSTEMTIME& snapshot, int32_t status, int32_t joystickNr,
                              int32_t joyError);

// Lines of the PC-time mode: `pcTime` is the corrected PC time.
DisplayLines PcTimeLines(DateTime pcTime, int32_t status);
