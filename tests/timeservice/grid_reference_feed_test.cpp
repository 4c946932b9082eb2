#include "timeservice/reference_feed_fixture.h"

namespace {

using std::chrono::minutes;

// The reference clock fed by "Empfang=1", the reception that follows the grid of seconds. Its
// edges carry their realtime stamps, as the serial layer's do: this mode learns what a second
// held only when the second has ended.
class GridReferenceFeedTest : public ReferenceFeedTest {
  protected:
    GridReferenceFeedTest() { form.FReception = 1; }

    void SendStamped(const std::vector<int64_t>& intervals) {
        for (int64_t ms : intervals) {
            counter.AdvanceMs(ms);
            clock.AdvanceMs(static_cast<double>(ms));
            form.Flanke(EdgeStamp{true, counter.ticks, realtime.NowNs()});
            Idle();
        }
        current += minutes{1};
    }
    void SendStampedMinutes(int n) {
        for (int i = 0; i < n; ++i) {
            SendStamped(Intervals());
        }
    }
    // The references of the samples taken from index `from` on.
    std::vector<int64_t> ReferencesFrom(size_t from) const {
        std::vector<int64_t> out;
        for (size_t i = from; i < sink.samples.size(); ++i) {
            out.push_back(sink.samples[i].referenceNs);
        }
        return out;
    }
    static std::vector<int64_t> Seconds(sg::UtcMinute m, int from, int to) {
        std::vector<int64_t> out;
        for (int s = from; s <= to; ++s) {
            out.push_back(UtcNs(m, s));
        }
        return out;
    }
};

// The grid is found during 10:00 and its first whole telegram (10:02) is held until 10:03
// confirms it, so 10:03 and 10:04 are the first good pair.
TEST_F(GridReferenceFeedTest, SamplesStartAfterAGoodPairWithTheEdgesStamps) {
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
    StartAt(a);
    SendStampedMinutes(4);  // marks of 10:01 to 10:04
    EXPECT_TRUE(sink.samples.empty());
    EXPECT_TRUE(feed.Sampling());

    SendStampedMinutes(1);  // the seconds of 10:04; second 59 has no edge of its own
    ASSERT_EQ(ReferencesFrom(0), Seconds(a + minutes{4}, 0, 58));
    for (const ReferenceSample& s : sink.samples) {
        EXPECT_EQ(s.receivedNs - s.referenceNs, realtime.aheadNs);
    }
}

TEST_F(GridReferenceFeedTest, LostPulseStopsSamplesUntilTheNextGoodPair) {
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
    StartAt(a);
    SendStampedMinutes(5);
    ASSERT_EQ(sink.samples.size(), 59u);

    // The pulse of second 30 of 10:05 is lost: its two edges never come.
    std::vector<int64_t> v = Intervals();
    v[59] += v[60] + v[61];
    v.erase(v.begin() + 60, v.begin() + 62);
    SendStamped(v);
    EXPECT_FALSE(feed.Sampling());
    ASSERT_EQ(ReferencesFrom(59), Seconds(a + minutes{5}, 0, 29));

    // The mark after the fault starts a new pair; its minute is sampled again.
    SendStampedMinutes(2);
    EXPECT_EQ(ReferencesFrom(89), Seconds(a + minutes{7}, 0, 58));
}

}  // namespace
