/*
 * Builds a signal that pairs a UTC start with a steady-clock origin.
 */
#include "simulated_receiver/simulated_signal.h"

namespace simulated_receiver {

SimulatedSignal SignalFrom(signal_generator::UtcTime utc, SteadyTime origin) {
    SimulatedSignal signal;
    signal.options.start = utc;
    signal.origin = origin;
    return signal;
}

SimulatedSignal SignalStartingNow(WaitClock& clock) {
    // The two clocks are read back to back so both values name nearly one instant.
    const SteadyTime origin = clock.Now();
    const auto utc = std::chrono::floor<signal_generator::Millis>(std::chrono::system_clock::now());
    return SignalFrom(utc, origin);
}

}  // namespace simulated_receiver
