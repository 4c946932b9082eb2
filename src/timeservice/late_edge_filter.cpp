#include "timeservice/late_edge_filter.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

// The phase within the second, and differences of phases, in (-0.5 s, 0.5 s], so that a grid
// close to the full second is not torn in two.
int64_t Wrap(int64_t ns) {
    int64_t phase = ns % kNsPerSecond;
    if (phase < 0) {
        phase += kNsPerSecond;
    }
    return phase > kNsPerSecond / 2 ? phase - kNsPerSecond : phase;
}

}  // namespace

bool LateEdgeFilter::Agree(const std::deque<int64_t>& phases) {
    const int64_t first = phases.front();
    int64_t low = 0;
    int64_t high = 0;
    for (int64_t p : phases) {
        const int64_t d = Wrap(p - first);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    return high - low <= kSteadySpreadNs;
}

int64_t LateEdgeFilter::Median() const {
    // Measured from the newest edge, so that the phases sort across the full second.
    const int64_t base = grid_.back();
    std::vector<int64_t> offsets;
    offsets.reserve(grid_.size());
    for (int64_t p : grid_) {
        offsets.push_back(Wrap(p - base));
    }
    std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
    return Wrap(base + offsets[offsets.size() / 2]);
}

bool LateEdgeFilter::Accept(int64_t realtimeNs) {
    const int64_t phase = Wrap(realtimeNs);
    if (steady_ && std::abs(Wrap(phase - Median())) > kToleranceNs) {
        refused_.push_back(phase);
        if (refused_.size() > kRegridEdges) {
            refused_.pop_front();
        }
        if (refused_.size() == kRegridEdges && Agree(refused_)) {
            // The grid moved: it is learnt anew from these edges on.
            grid_ = refused_;
            refused_.clear();
            steady_ = false;
        }
        return false;
    }
    refused_.clear();
    grid_.push_back(phase);
    if (grid_.size() > kSteadyEdges) {
        grid_.pop_front();
    }
    // Once steady, it stays so while edges keep to it: an edge taken near the tolerance must
    // not open the door to the late ones after it.
    steady_ = steady_ || (grid_.size() == kSteadyEdges && Agree(grid_));
    return true;
}
