#include "platform/simulated/simulated_signal.h"

namespace simulated_receiver {

SimulatedSignal SignalFrom(signal_generator::UtcTime utc, SteadyTime origin) {
    SimulatedSignal signal;
    signal.options.start = utc;
    signal.origin = origin;
    return signal;
}

SimulatedSignal SignalAtReading(std::chrono::system_clock::time_point utcNow,
                                SteadyTime steadyNow) {
    const auto utc = std::chrono::floor<signal_generator::Millis>(utcNow);
    const auto sinceStart = std::chrono::duration_cast<SteadyTime::duration>(utcNow - utc);
    return SignalFrom(utc, steadyNow - sinceStart);
}

SimulatedSignal SignalStartingNow(WaitClock& clock) {
    const SteadyTime steadyNow = clock.Now();
    return SignalAtReading(std::chrono::system_clock::now(), steadyNow);
}

}  // namespace simulated_receiver
