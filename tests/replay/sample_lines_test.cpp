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

}  // namespace
