#include "platform/simulated/edge_schedule.h"

namespace simulated_receiver {

EdgeSchedule::EdgeSchedule(const SimulatedSignal& signal)
    : generator_(signal.options), origin_(signal.origin) {}

const ScheduledEdge& EdgeSchedule::Next() {
    // A minute may bring no edge at all (a dropout), so ask until one comes.
    while (ahead_.empty()) {
        for (const signal_generator::SignalEdge& edge : generator_.NextMinute().edges) {
            ahead_.push_back({origin_ + std::chrono::milliseconds(edge.t_ms), edge.high});
        }
    }
    return ahead_.front();
}

void EdgeSchedule::Take() {
    Next();
    ahead_.pop_front();
}

}  // namespace simulated_receiver
