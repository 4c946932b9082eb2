#pragma once

#include "platform/joystick.h"
#include "platform/simulated/line_level.h"
#include "platform/simulated/wait_clock.h"

namespace simulated_receiver {

// A joystick whose first button is held down while the simulated signal sends a pulse. Only
// joystick `joystickId` (0 or 1) is there; the other answers "no such joystick". Used from one
// thread, as the game port poller does.
class SimulatedJoystick : public Joystick {
  public:
    SimulatedJoystick(uint32_t joystickId, const SimulatedSignal& signal, WaitClock& clock);

    // Plugs the receiver into the other joystick, as after a change of the settings.
    void SetJoystickId(uint32_t joystickId) { id_ = joystickId; }

    uint32_t GetButtons(uint32_t id, uint32_t& buttons) override;

  private:
    uint32_t id_;
    bool pulseHigh_;  // the line level that means "pulse"
    LineLevel level_;
    WaitClock& clock_;
};

}  // namespace simulated_receiver
