#pragma once

#include <cstdint>

#include "platform/comm_device.h"

// A device control block translated into terminal settings and modem outputs. The flags are
// those of <termios.h>; the speed is set through the classic speed constant where one exists
// and as a number of bits per second otherwise.
struct LinePlan {
    uint32_t iflag = 0;
    uint32_t oflag = 0;
    uint32_t cflag = 0;  // without speed bits
    uint32_t lflag = 0;
    uint8_t vmin = 0;
    uint8_t vtime = 0;
    uint8_t vstart = 0;
    uint8_t vstop = 0;
    uint32_t speed = 0;      // bits per second
    uint32_t speedCode = 0;  // the B constant of `speed`, 0 when it has none
    int modemOn = 0;         // TIOCM_DTR / TIOCM_RTS bits to raise
    int modemOff = 0;        // ... and to lower
};

// False for a block that no line can take: no speed, data bits outside 5..8, a parity or a
// stop-bit value beyond the last one.
bool PlanLine(const DCB& dcb, LinePlan& plan);

// The B constant for `bitsPerSecond`, 0 when there is none.
uint32_t ClassicSpeedCode(uint32_t bitsPerSecond);
