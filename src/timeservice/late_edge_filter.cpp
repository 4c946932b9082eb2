#include "timeservice/late_edge_filter.h"

#include <algorithm>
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

void LateEdgeFilter::Withdraw() {
    if (!phases_.empty()) {
        phases_.pop_back();
    }
}

bool LateEdgeFilter::Accept(int64_t realtimeNs) {
    const int64_t phase = Wrap(realtimeNs);
    phases_.push_back(phase);
    if (phases_.size() > kWindow) {
        phases_.pop_front();
    }
    // Each edge's distance from this one, earliest first.
    std::vector<int64_t> ahead;
    ahead.reserve(phases_.size());
    for (int64_t p : phases_) {
        ahead.push_back(Wrap(p - phase));
    }
    std::sort(ahead.begin(), ahead.end());
    // Once seen, a tight run of early edges stays the sign of a clean source.
    steady_ = steady_ || (ahead.size() == kWindow && ahead[2] - ahead[0] <= kSteadySpreadNs);
    return !steady_ || -ahead.front() <= kToleranceNs;
}
