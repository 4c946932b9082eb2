#pragma once

#include <string>

#include "platform/posix/posix_calls.h"

// The device of port number `number` by the default ranges: COM1-COM32 are /dev/ttyS0-31,
// COM33-COM64 /dev/ttyUSB0-31, COM65-COM96 /dev/ttyACM0-31. Empty for any other number.
std::string DefaultPortDevice(int number);

// The device of port `number`: the entry ports/COM<n> in `programDir` (which ends in '/')
// when there is one, a symbolic link to any device, else the default ranges. Empty when the
// number names no device.
std::string ResolvePortPath(const std::string& programDir, int number, const PosixCalls& calls);
