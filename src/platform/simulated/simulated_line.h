#pragma once

#include <cstdint>

namespace simulated_receiver {

// The modem input of the serial port that carries the simulated signal.
enum class SimulatedLine { kCts, kDsr, kRing, kRlsd };

// The line an input setting chooses: 0 CTS, 1 DSR, 2 RING, 3 CD; 4 (any of them) and anything
// else put the receiver on CTS.
SimulatedLine LineForInput(int32_t inputLine);

// The comm event (EV_ bit) that a change of `line` raises.
uint32_t EventOf(SimulatedLine line);

}  // namespace simulated_receiver
