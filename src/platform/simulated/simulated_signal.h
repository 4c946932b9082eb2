#pragma once

#include <chrono>

#include "platform/simulated/wait_clock.h"
#include "signal_generator/generator_options.h"

namespace simulated_receiver {

// What a simulated receiver sends and when: the generator's options (their start is the
// instant the signal begins) and that same instant on the waiting clock.
struct SimulatedSignal {
    signal_generator::GeneratorOptions options;
    SteadyTime origin;
};

// Clean pulses of 100 and 200 ms carrying the German time from `utc` on, `utc` falling on
// `origin`. `utc` may lie anywhere within a minute.
SimulatedSignal SignalFrom(signal_generator::UtcTime utc, SteadyTime origin);

// The signal of the time `utcNow`, read on the system clock when `clock` read `steadyNow`. It
// starts at the whole millisecond before, placed that much earlier on `clock`, so that every
// edge falls on its true instant to the nanosecond and not up to a millisecond late.
SimulatedSignal SignalAtReading(std::chrono::system_clock::time_point utcNow, SteadyTime steadyNow);

// The signal of the current time, beginning now on `clock`.
SimulatedSignal SignalStartingNow(WaitClock& clock);

}  // namespace simulated_receiver
