#include "replay/sample_lines.h"

#include <gtest/gtest.h>

#include <sstream>

#include "replay/virtual_time.h"

namespace {

constexpr int64_t kNsPerMs = 1'000'000;

// A sample goes out up to three seconds after its edge; with spikes many edges come between,
// and the line must still name the edge it was taken at, not "-1".
TEST(SampleLinesTest, NamesItsEdgeAfterThreeSecondsOfSpikes) {
    ReplayTime time;
    const ReplayClock clock(time, 0, false);
    std::ostringstream out;
    SampleLines lines(clock, out);
    for (int64_t t = 1000; t <= 4000; t += 100) {  // one edge every 100 ms
        lines.Stamped(t, t * kNsPerMs);
    }
    time.now = 4000;
    lines.Take(ReferenceSample{1'000'000'000, 1000 * kNsPerMs, LeapWarning::kNone});
    EXPECT_NE(out.str().find("\"t\": 1000,"), std::string::npos) << out.str();
}

// The clock set back by 3 s: the edge at 4000 ms gets the stamp the edge at 1000 ms had, and
// lands in the slot before it once the ring of stamps has wrapped. The sample is the later
// edge's, as no sample is stamped by a clock that has been set since.
TEST(SampleLinesTest, NamesTheLaterEdgeWhenAClockSetBackRepeatsAStamp) {
    ReplayTime time;
    const ReplayClock clock(time, 0, false);
    std::ostringstream out;
    SampleLines lines(clock, out);
    for (int64_t i = 0; i < 63; ++i) {  // spikes, 10 ms apart
        lines.Stamped(370 + 10 * i, (3370 + 10 * i) * kNsPerMs);
    }
    lines.Stamped(1000, 4000 * kNsPerMs);  // the PC's clock 3 s ahead
    lines.Stamped(4000, 4000 * kNsPerMs);  // and now set right
    time.now = 5000;
    lines.Take(ReferenceSample{1'000'000'000, 4000 * kNsPerMs, LeapWarning::kNone});
    EXPECT_NE(out.str().find("\"t\": 4000,"), std::string::npos) << out.str();
}

}  // namespace
