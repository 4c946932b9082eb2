#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/posix/system_local_clock.h"
#include "simulated_receiver/simulated_comm_device.h"
#include "simulated_receiver/simulated_joystick.h"
#include "simulated_receiver/simulated_line.h"
#include "simulated_receiver/simulated_local_clock.h"
#include "simulated_receiver/simulated_privilege.h"
#include "simulated_receiver/simulated_signal.h"
#include "simulated_receiver/steady_wait_clock.h"

namespace simulated_receiver {

// Everything a program needs to run on the simulated receiver in real time: the signal of the
// current German time on the given serial input and joystick, and a clock that only tells
// `notice` what it would have set.
struct SimulatedReceiverRig {
    SimulatedReceiverRig(SimulatedLine line, uint32_t joystickNr,
                         std::function<void(const std::string&)> notice)
        : signal(SignalStartingNow(waitClock)),
          comm(line, signal, waitClock),
          joystick(joystickNr, signal, waitClock),
          clock(realClock, std::move(notice)) {}

    SteadyWaitClock waitClock;
    const SimulatedSignal signal;
    SimulatedCommDevice comm;
    SimulatedJoystick joystick;
    SystemLocalClock realClock;
    SimulatedLocalClock clock;
    SimulatedPrivilege privilege;
};

}  // namespace simulated_receiver
