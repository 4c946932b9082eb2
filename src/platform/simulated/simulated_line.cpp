#include "platform/simulated/simulated_line.h"

#include "platform/comm_device.h"

namespace simulated_receiver {

SimulatedLine LineForInput(int32_t inputLine) {
    switch (inputLine) {
        case 1:
            return SimulatedLine::kDsr;
        case 2:
            return SimulatedLine::kRing;
        case 3:
            return SimulatedLine::kRlsd;
        default:
            return SimulatedLine::kCts;
    }
}

uint32_t EventOf(SimulatedLine line) {
    switch (line) {
        case SimulatedLine::kDsr:
            return EV_DSR;
        case SimulatedLine::kRing:
            return EV_RING;
        case SimulatedLine::kRlsd:
            return EV_RLSD;
        case SimulatedLine::kCts:
            break;
    }
    return EV_CTS;
}

}  // namespace simulated_receiver
