#pragma once

#include "platform/simulated/edge_schedule.h"

namespace simulated_receiver {

// The level of the line at a moment, for readers that sample it instead of waiting for its
// edges. Moments are asked in order; an earlier one than before gives the latest level.
class LineLevel {
  public:
    explicit LineLevel(const SimulatedSignal& signal)
        : schedule_(signal), high_(schedule_.InitialHigh()) {}

    bool At(SteadyTime now) {
        while (schedule_.Next().due <= now) {
            high_ = schedule_.Next().high;
            schedule_.Take();
        }
        return high_;
    }

  private:
    EdgeSchedule schedule_;
    bool high_;
};

}  // namespace simulated_receiver
