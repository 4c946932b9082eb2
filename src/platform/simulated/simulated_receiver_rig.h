#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/posix/clock_edge_stamper.h"
#include "platform/posix/system_local_clock.h"
#include "platform/simulated/simulated_comm_device.h"
#include "platform/simulated/simulated_joystick.h"
#include "platform/simulated/simulated_line.h"
#include "platform/simulated/simulated_local_clock.h"
#include "platform/simulated/simulated_privilege.h"
#include "platform/simulated/simulated_signal.h"
#include "platform/simulated/steady_wait_clock.h"

namespace simulated_receiver {

// Everything a program needs to run on the simulated receiver in real time: the signal of the
// current German time on the given serial input and joystick, and a clock that only tells
// `notice` what it would have set. The serial edges are stamped as a real port's are, on a
// thread woken for each, so that what a time daemon gets from it is what a receiver gives.
struct SimulatedReceiverRig {
    SimulatedReceiverRig(SimulatedLine line, uint32_t joystickNr,
                         std::function<void(const std::string&)> notice)
        : signal(SignalStartingNow(waitClock)),
          comm(line, signal, waitClock, &stamper),
          joystick(joystickNr, signal, waitClock),
          clock(realClock, std::move(notice)) {}

    SteadyWaitClock waitClock;
    ClockEdgeStamper stamper;
    const SimulatedSignal signal;
    SimulatedCommDevice comm;
    SimulatedJoystick joystick;
    SystemLocalClock realClock;
    SimulatedLocalClock clock;
    SimulatedPrivilege privilege;
};

}  // namespace simulated_receiver
