#include "replay/sample_lines.h"

#include <string>

#include "replay/report_json.h"
#include "replay/virtual_time.h"

namespace {

constexpr int64_t kNsPerMs = 1'000'000;
constexpr int64_t kNsPerSecond = 1'000'000'000;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

}  // namespace

void SampleLines::Stamped(int64_t t, int64_t realtimeNs) {
    recent_[next_] = Stamp{t, realtimeNs};
    next_ = (next_ + 1) % recent_.size();
}

int64_t SampleLines::NowNs() {
    return clock_.LocalMs() * kNsPerMs;
}

void SampleLines::Take(const ReferenceSample& sample) {
    // A clock set back can give a later edge the stamp of an earlier one; samples are never
    // stamped by a clock that has been set since, so the latest edge is the one.
    int64_t t = -1;
    for (const Stamp& s : recent_) {
        if (s.t > t && s.realtimeNs == sample.receivedNs) {
            t = s.t;
        }
    }
    out_ << SampleJson(t, sample) << '\n';
}

std::string SampleJson(int64_t t, const ReferenceSample& sample) {
    return "{\"sample\": true, \"t\": " + std::to_string(t) +
           ", \"pc\": " + PcTimeJson(FloorDiv(sample.receivedNs, kNsPerMs)) +
           ", \"utc\": " + std::to_string(FloorDiv(sample.referenceNs, kNsPerSecond)) +
           ", \"leap\": " + (sample.leap == LeapWarning::kInsert ? "true" : "false") + "}";
}
