#pragma once

#include <deque>

#include "platform/simulated/simulated_signal.h"
#include "signal_generator/signal_generator.h"

namespace simulated_receiver {

// One change of the line and when it is due.
struct ScheduledEdge {
    SteadyTime due;
    bool high = false;  // the level after it

    friend bool operator==(const ScheduledEdge&, const ScheduledEdge&) = default;
};

// The generator's edges as deadlines on the waiting clock, made a minute at a time for as
// long as they are asked for.
class EdgeSchedule {
  public:
    // Throws std::invalid_argument for options the generator refuses.
    explicit EdgeSchedule(const SimulatedSignal& signal);

    // The level before the first edge.
    bool InitialHigh() const { return generator_.InitialHigh(); }

    // The next edge not yet taken.
    const ScheduledEdge& Next();
    void Take();

  private:
    signal_generator::SignalGenerator generator_;
    SteadyTime origin_;
    std::deque<ScheduledEdge> ahead_;
};

}  // namespace simulated_receiver
