#pragma once

#include <chrono>
#include <vector>

#include "platform/simulated/manual_wait_clock.h"
#include "platform/simulated/simulated_signal.h"
#include "signal_generator/generate.h"

namespace simulated_receiver_test {

using namespace std::chrono_literals;
using simulated_receiver::SteadyTime;

// Wednesday 14 July 2004, 08:36:27.350 UTC = 10:36:27.350 summer time: a start in the middle
// of a minute, between two pulses.
inline const signal_generator::UtcTime kMidMinute =
    std::chrono::sys_days{std::chrono::year{2004} / std::chrono::July / 14} + 8h + 36min + 27s +
    350ms;
// Where that start lies on the waiting clock; any point will do, as long as it is not zero.
inline const SteadyTime kOrigin = SteadyTime{} + 5h;

// The generator's edges from `start` for `span`, as the bounded run gives them.
inline signal_generator::GeneratedSignal Expected(signal_generator::UtcTime start,
                                                  signal_generator::Millis span) {
    signal_generator::GeneratorOptions options;
    options.start = start;
    options.duration = span;
    return signal_generator::Generate(options);
}

inline SteadyTime DueOf(const signal_generator::SignalEdge& edge) {
    return kOrigin + std::chrono::milliseconds(edge.t_ms);
}

inline void MoveTo(simulated_receiver::ManualWaitClock& clock, SteadyTime t) {
    clock.Advance(t - clock.Now());
}

}  // namespace simulated_receiver_test
