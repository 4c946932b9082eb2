#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "timeservice/realtime_source.h"
#include "timeservice/sample_sink.h"

class ReplayClock;

// Where the replay's time-daemon samples go: a JSON line each, beside the minute lines. The
// PC's clock of a replay has no zone, so its local reading stands for its realtime.
class SampleLines : public SampleSink, public RealtimeSource {
  public:
    SampleLines(const ReplayClock& clock, std::ostream& out) : clock_(clock), out_(out) {}

    // The edge at `t` ms of the recording was stamped `realtimeNs`.
    void Stamped(int64_t t, int64_t realtimeNs);
    int64_t NowNs() override;
    void Take(const ReferenceSample& sample) override;

  private:
    struct Stamp {
        int64_t t = -1;
        int64_t realtimeNs = 0;
    };

    const ReplayClock& clock_;
    std::ostream& out_;
    // A sample names its edge by its stamp, written up to three seconds after it: with dozens
    // of spikes a minute that is many more edges than the two a second of a clean signal.
    std::array<Stamp, 64> recent_{};
    size_t next_ = 0;
};

// The JSON line of one sample: the edge's `t` (-1 when unknown), its PC time, the UTC second
// it stands for and the leap flag.
std::string SampleJson(int64_t t, const ReferenceSample& sample);
