#include <cstdint>
#include <string>

#include "timeservice/reference_feed_fixture.h"

namespace {

using std::chrono::minutes;

// The reference clock fed by "Empfang=1", the reception that follows the grid of seconds. Its
// edges carry their realtime stamps, as the serial layer's do: this mode learns what a second
// held only when the second has ended.
class GridReferenceFeedTest : public ReferenceFeedTest {
  protected:
    GridReferenceFeedTest() { form.FReception = 1; }

    // The references of the samples taken from index `from` on.
    std::vector<int64_t> ReferencesFrom(size_t from) const {
        std::vector<int64_t> out;
        for (size_t i = from; i < sink.samples.size(); ++i) {
            out.push_back(sink.samples[i].referenceNs);
        }
        return out;
    }
    // From 10:00 until the seconds of 10:03, the first minute sampled, are all out (59
    // samples); the next minute sent is 10:04.
    sg::UtcMinute StartSampling() {
        const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
        StartAt(a);
        SendStampedMinutes(4);
        EXPECT_EQ(sink.samples.size(), 59u);
        return a;
    }
    // Every sample from index `from` on was received `aheadNs` after its second, and `lateNs`
    // more from the second `since` on.
    void ExpectOffsets(size_t from, int64_t since = INT64_MAX, int64_t lateNs = 0) const {
        for (size_t i = from; i < sink.samples.size(); ++i) {
            const ReferenceSample& s = sink.samples[i];
            SCOPED_TRACE(testing::Message() << "sample at " << s.referenceNs << " ns");
            EXPECT_EQ(s.receivedNs - s.referenceNs,
                      realtime.aheadNs + (s.referenceNs >= since ? lateNs : 0));
        }
    }
    static std::vector<int64_t> Seconds(sg::UtcMinute m, int from, int to) {
        std::vector<int64_t> out;
        for (int s = from; s <= to; ++s) {
            out.push_back(UtcNs(m, s));
        }
        return out;
    }
};

// The grid is found during 10:00; the rest of that minute and 10:02 lock the time, so 10:02
// and 10:03 are the first pair of locked marks.
TEST_F(GridReferenceFeedTest, SamplesStartAfterAGoodPairWithTheEdgesStamps) {
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
    StartAt(a);
    SendStampedMinutes(3);  // marks of 10:01 to 10:03
    EXPECT_TRUE(sink.samples.empty());
    EXPECT_TRUE(feed.Sampling());

    SendStampedMinutes(1);  // the seconds of 10:03; second 59 has no edge of its own
    ASSERT_EQ(ReferencesFrom(0), Seconds(a + minutes{3}, 0, 58));
    ExpectOffsets(0);
    // Each is written as its second ends, with the next edge: second 58 with the mark.
    std::vector<int64_t> expected(59, 1'000'000'000);
    expected.back() = 2'000'000'000;
    EXPECT_EQ(sink.delays, expected);
}

// The edge that ends the mark of the pair comes 40 ms after the grid's second 0: close enough
// to be read as second 0, too far to be the full minute.
TEST_F(GridReferenceFeedTest, MarkOffTheGridStartsNoSamples) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendStampedMinutes(2);  // 10:02 is the first locked mark
    std::vector<int64_t> before = Intervals();
    before.back() += 40;
    SendStamped(before);
    std::vector<int64_t> after = Intervals();
    after[0] -= 40;
    SendStamped(after);
    EXPECT_TRUE(sink.samples.empty());
}

// Without the edge's own stamp only the moment the second ended is known, a second too late.
TEST_F(GridReferenceFeedTest, EdgesWithoutStampsGiveNoSamples) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendMinutes(6);
    EXPECT_TRUE(sink.samples.empty());
}

// A fault in second 30 of 10:05: intervals 59..61 are the pause before it, its pulse and the
// pause after.
struct Fault {
    const char* name;
    void (*apply)(std::vector<int64_t>& v);
};

// The pulse of `second` lost: the pause before it runs on to the next one.
void LosePulse(std::vector<int64_t>& v, int second) {
    const auto i = static_cast<size_t>(2 * second);
    v[i - 1] += v[i] + v[i + 1];
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i),
            v.begin() + static_cast<std::ptrdiff_t>(i + 2));
}

void LostPulse(std::vector<int64_t>& v) {
    LosePulse(v, 30);
}

// Only the grid sees it: the line stays at the pulse level for 400 ms, yet every edge after
// it comes on time.
void OverlongPulse(std::vector<int64_t>& v) {
    v[61] -= 400 - v[60];
    v[60] = 400;
}

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

class GridFeedFaultTest : public GridReferenceFeedTest,
                          public ::testing::WithParamInterface<Fault> {};

TEST_P(GridFeedFaultTest, StopsSamplesUntilTheNextGoodPair) {
    const sg::UtcMinute a = StartSampling();

    std::vector<int64_t> v = Intervals();
    GetParam().apply(v);
    SendStamped(v);
    EXPECT_FALSE(feed.Sampling());
    ASSERT_EQ(ReferencesFrom(59), Seconds(a + minutes{4}, 0, 29));

    // The mark after the fault starts a new pair; its minute is sampled again.
    SendStampedMinutes(2);
    EXPECT_EQ(ReferencesFrom(89), Seconds(a + minutes{6}, 0, 58));
}

// A lost pulse stops the samples until the next mark: the pause it leaves is what edges that
// jumped on by a second would leave. The mark proves the count again, and its minute is sampled.
TEST_F(GridReferenceFeedTest, LostPulseStopsSamplesUntilTheMark) {
    const sg::UtcMinute a = StartSampling();

    std::vector<int64_t> v = Intervals();
    LostPulse(v);
    SendStamped(v);
    EXPECT_TRUE(feed.Sampling());
    EXPECT_EQ(ReferencesFrom(59), Seconds(a + minutes{4}, 0, 29));
    SendStampedMinutes(1);
    EXPECT_EQ(ReferencesFrom(89), Seconds(a + minutes{5}, 0, 58));
}

// A 5 ms spike shortly before the edge that ends a mark. Nearer the grid than a mark's edge may
// be, it ends the mark, but the true edge after it is nearer still: second 0 goes unsampled.
// Further off, the mark waits for the true edge. Either way no sample carries the spike's stamp.
struct SpikeBeforeMark {
    const char* name;
    int64_t beforeMs;
    int firstSampled;  // of the minute the mark begins
};

void PrintTo(const SpikeBeforeMark& c, std::ostream* os) {
    *os << c.name;
}

class GridFeedSpikeBeforeMarkTest : public GridReferenceFeedTest,
                                    public ::testing::WithParamInterface<SpikeBeforeMark> {};

TEST_P(GridFeedSpikeBeforeMarkTest, NoSampleTakesTheSpikesStamp) {
    const sg::UtcMinute a = StartSampling();

    std::vector<int64_t> v = Intervals();
    const int64_t d = GetParam().beforeMs;
    v.back() -= d;
    v.push_back(5);
    v.push_back(d - 5);
    SendStamped(v);
    SendStampedMinutes(2);

    std::vector<int64_t> expected = Seconds(a + minutes{4}, 0, 58);
    for (const int64_t ns : Seconds(a + minutes{5}, GetParam().firstSampled, 58)) {
        expected.push_back(ns);
    }
    for (const int64_t ns : Seconds(a + minutes{6}, 0, 58)) {
        expected.push_back(ns);
    }
    EXPECT_EQ(ReferencesFrom(59), expected);
    ExpectOffsets(0);
}

INSTANTIATE_TEST_SUITE_P(Spikes, GridFeedSpikeBeforeMarkTest,
                         ::testing::Values(SpikeBeforeMark{"NearTheGrid", 15, 1},
                                           SpikeBeforeMark{"BeyondAMarksEdge", 36, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The time base jumps two seconds on in second 57: the pulse of 58 comes where 10:05:00 is due,
// after a pause that lost pulses would leave too. Nothing proves the count: no sample goes out
// two seconds off.
TEST_F(GridReferenceFeedTest, JumpOfTheTimeBaseBeforeAMarkSendsNothingWrong) {
    const sg::UtcMinute a = StartSampling();

    std::vector<int64_t> v = Intervals();
    v[115] += 2000;  // the pause after the pulse of second 57
    SendStamped(v);
    SendStampedMinutes(5);
    EXPECT_GT(sink.samples.size(), 59u + 58u);  // they come back, with the clock now ahead
    ExpectOffsets(0, UtcNs(a + minutes{5}, 0), 2'000'000'000);
}

// The pulse of second 1 is lost in every minute, and in second 31 of 10:05 the time base slips
// two seconds back: the edges of 32 and 33 never come, and the PC's clocks are two seconds
// behind from then on. The count of seconds now runs two behind the signal, and the lost pulse
// of second 1 falls where it expects the mark. The minute read there contradicts the running
// time, so no sample names its seconds: each one sent after the slip names the second its edge
// began, two seconds after the PC clock's.
TEST_F(GridReferenceFeedTest, SlipThatPutsALostPulseOnTheMarkSendsNothingWrong) {
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
    StartAt(a);
    auto minute = [this](bool slip) {
        std::vector<int64_t> v = Intervals();
        if (slip) {
            v.erase(v.begin() + 64, v.begin() + 68);  // seconds 32 and 33
        }
        LosePulse(v, 1);
        SendStamped(v);
    };
    for (int i = 0; i < 5; ++i) {
        minute(false);
    }
    const size_t before = sink.samples.size();
    ASSERT_GT(before, 0u);
    minute(true);
    for (int i = 0; i < 8; ++i) {
        minute(false);
    }
    EXPECT_GT(sink.samples.size(), before);  // the marks' seconds 0 are sampled again
    ExpectOffsets(before, UtcNs(a + minutes{5}, 32), -2'000'000'000);
}

INSTANTIATE_TEST_SUITE_P(Faults, GridFeedFaultTest,
                         ::testing::Values(Fault{"OverlongPulse", OverlongPulse}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
