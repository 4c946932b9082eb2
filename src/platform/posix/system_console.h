#pragma once

#include <string>

#include "platform/posix/port_places.h"
#include "platform/posix/posix_calls.h"

// Whether `path` leads to a device the kernel uses as its console: one that the console list
// of the terminal class names (`console/active` in `places.ttyClass`, such as "tty0 ttyS0"), or
// the console device itself. Links are followed, and a node counts as the console's when it is
// the same file or names the same character device. Opening such a device changes the
// console's line settings and raises its modem outputs, so the ports never do. False when the
// list cannot be read.
bool IsSystemConsole(const std::string& path, const PortPlaces& places, const PosixCalls& calls);
