#include "platform/simulated/simulated_joystick.h"

namespace simulated_receiver {

SimulatedJoystick::SimulatedJoystick(uint32_t joystickId, const SimulatedSignal& signal,
                                     WaitClock& clock)
    : id_(joystickId),
      pulseHigh_(signal.options.pulse_start == signal_generator::EdgeDirection::kRising),
      level_(signal),
      clock_(clock) {}

uint32_t SimulatedJoystick::GetButtons(uint32_t id, uint32_t& buttons) {
    if (id != id_) {
        return kNotConfigured;
    }
    const bool pressed = level_.At(clock_.Now()) == pulseHigh_;
    buttons = pressed ? 1u : 0u;
    return kNoError;
}

}  // namespace simulated_receiver
