#pragma once

#include <cstdint>

// The receiver status shown by the display. Codes 0-4 come from the decoder and watchdog,
// 5-8 from the gameport poller.
enum ReceiverStatus : int32_t {
    rsOk = 0,
    rsDataError = 1,
    rsNoSignal = 2,
    rsWait = 3,
    rsDisturbed = 4,
    rsNoGameDriver = 5,
    rsNoJoystick = 6,
    rsJoyUnplugged = 7,
    rsGameportError = 8,
};
