#include <string>

#include "timeservice/reference_feed_fixture.h"

namespace {

using std::chrono::minutes;

// Samples of the seconds `from` to `from + count - 1` of a clean signal: second 59 has no
// leading edge of its own.
std::vector<int64_t> ExpectedSeconds(sg::UtcMinute from, int count) {
    std::vector<int64_t> out;
    for (int i = 0; i < count; ++i) {
        if (i % 60 != 59) {
            out.push_back(UtcNs(from, i));
        }
    }
    return out;
}

std::vector<int64_t> References(const std::vector<ReferenceSample>& samples) {
    std::vector<int64_t> out;
    for (const ReferenceSample& s : samples) {
        out.push_back(s.referenceNs);
    }
    return out;
}

// "Empfang=0": the specified decoder drives the display and the clock; the samples come from
// the reception by evidence running beside it, on the edges' own stamps.
class BesideFeedTest : public ReferenceFeedTest {};

// The grid is found during 10:00; the rest of that minute and 10:02 lock the time, and 10:03
// is the second locked mark in a row.
TEST_F(BesideFeedTest, SamplesStartAtTheSecondLockedMarkAndFollowEverySecond) {
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
    StartAt(a);
    SendStampedMinutes(3);
    EXPECT_TRUE(sink.samples.empty());
    EXPECT_TRUE(feed.Sampling());

    SendStampedMinutes(1);
    ASSERT_EQ(References(sink.samples), ExpectedSeconds(a + minutes{3}, 59));
    for (const ReferenceSample& s : sink.samples) {
        SCOPED_TRACE(testing::Message() << "sample at " << s.referenceNs << " ns");
        EXPECT_EQ(s.receivedNs - s.referenceNs, realtime.aheadNs);
        EXPECT_EQ(s.leap, LeapWarning::kNone);
    }
    EXPECT_EQ(form.FStatus, rsOk);  // the specified decoder shows the time as ever
}

// Edges sent one by one, each with the stamp the serial layer gave it.
class StampedEdgeTest : public BesideFeedTest {
  protected:
    void SendEdge(int64_t ms, int64_t stampNs) {
        counter.AdvanceMs(ms);
        clock.AdvanceMs(static_cast<double>(ms));
        form.Flanke(EdgeStamp{true, counter.ticks, stampNs});
        Idle();
    }
};

TEST_F(StampedEdgeTest, StampsCarriedWithTheEdgeWinOverTheHandlerTime) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendStampedMinutes(3);
    ASSERT_TRUE(feed.Sampling());
    const int64_t seenNs = UtcNs(current) + realtime.aheadNs;
    SendEdge(100, realtime.NowNs() + 100'000'000);  // the pulse of second 0 ends ...
    // ... and second 1 starts, handled 7 ms after it was seen
    SendEdge(907, seenNs + 1'000'000'000);
    SendEdge(100, realtime.NowNs() + 100'000'000);
    SendEdge(893, realtime.NowNs() + 893'000'000);  // second 2 starts
    SendEdge(100, realtime.NowNs() + 100'000'000);
    SendEdge(900, realtime.NowNs() + 900'000'000);  // second 3 starts
    ASSERT_GE(sink.samples.size(), 2u);
    EXPECT_EQ(sink.samples[1].referenceNs, UtcNs(current, 1));
    EXPECT_EQ(sink.samples[1].receivedNs, seenNs + 1'000'000'000);
}

// An edge stamped late (the process was held up between the line change and its stamp), off
// the grid of the seconds before it, makes no sample; the seconds around it do.
TEST_F(StampedEdgeTest, AnEdgeStampedLateMakesNoSample) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendStampedMinutes(3);
    ASSERT_TRUE(feed.Sampling());
    const int64_t gridNs = UtcNs(current) + realtime.aheadNs;
    for (int64_t second = 1; second <= 5; ++second) {
        SendEdge(100, gridNs + (second - 1) * 1'000'000'000 + 100'000'000);
        const int64_t late = second == 2 ? 30'000'000 : 0;
        SendEdge(900, gridNs + second * 1'000'000'000 + late);
    }
    EXPECT_EQ(References(sink.samples),
              (std::vector<int64_t>{UtcNs(current, 0), UtcNs(current, 1), UtcNs(current, 3),
                                    UtcNs(current, 4)}));
}

// The specified decoder sets the clock at a mark while samples flow: the mark's sample was
// stamped by the old clock and is dropped; the seconds after it go on.
TEST_F(BesideFeedTest, SampleStampedBeforeAClockSettingIsNeverWrittenAfterIt) {
    form.FSetClock = true;
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
    StartAt(a);
    SendStampedMinutes(6);
    ASSERT_EQ(clock.setCalls.size(), 1u);  // the fake PC clock stood at 1899
    const size_t before = sink.samples.size();
    ASSERT_GT(before, 0u);

    clock.now -= 1.0 / 24;  // someone puts the PC clock an hour back
    SendStampedMinutes(2);  // the decoder sets it at the mark that ends the first of them
    ASSERT_EQ(clock.setCalls.size(), 2u);
    const std::vector<int64_t> all = References(sink.samples);
    const std::vector<int64_t> after(all.begin() + static_cast<long>(before), all.end());
    const sg::UtcMinute set = a + minutes{7};
    std::vector<int64_t> expected = ExpectedSeconds(a + minutes{6}, 59);
    const std::vector<int64_t> rest = ExpectedSeconds(set, 59);
    expected.insert(expected.end(), rest.begin() + 1, rest.end());
    EXPECT_EQ(after, expected);
}

// In winter every telegram also reads bit 17 (summer time) as 1: which zone they are in is
// unknown, so no UTC second may come of them.
TEST_F(BesideFeedTest, TelegramsNamingBothZonesGiveNoSamples) {
    StartAt(Minute(2024, 1, 15, 10, 0));
    for (int i = 0; i < 6; ++i) {
        const sg::TelegramBits bits = sg::EncodeMinute(sg::DescribeMinute(current, std::nullopt));
        std::vector<int> ones;
        for (int s = 0; s < 59; ++s) {
            if (bits[static_cast<size_t>(s)] || s == 17) {
                ones.push_back(s);
            }
        }
        SendStamped(MinuteIntervals(ones));
    }
    EXPECT_TRUE(sink.samples.empty());
}

// The UTC seconds follow the zone the reception decided, whatever offsets the display uses,
// and run on across both changes of summer time, announced in the hour before.
struct ZoneChange {
    const char* name;
    sg::UtcMinute start;
};

class ZoneChangeTest : public BesideFeedTest, public ::testing::WithParamInterface<ZoneChange> {};

TEST_P(ZoneChangeTest, SamplesRunOnInUtc) {
    form.FSummerOffset = 3;
    form.FWinterOffset = -2;
    StartAt(GetParam().start);
    SendStampedMinutes(25);  // the change comes at the mark ending the twentieth minute
    EXPECT_EQ(References(sink.samples), ExpectedSeconds(GetParam().start + minutes{3}, 22 * 60));
}

INSTANTIATE_TEST_SUITE_P(
    BothChanges, ZoneChangeTest,
    ::testing::Values(ZoneChange{"SpringToSummerTime", Minute(2024, 3, 31, 0, 40)},
                      ZoneChange{"AutumnToWinterTime", Minute(2024, 10, 27, 0, 40)}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(BesideFeedTest, LeapWarningOnceMostOfTheLastHourAnnouncedIt) {
    // The leap second follows 23:59:59 UTC; the telegrams of 23:01 to 23:59 announce it.
    // The thirty-first of them, describing 23:31, gives the warning.
    const sg::UtcMinute leapMinute = Minute(2016, 12, 31, 23, 59);
    StartAt(Minute(2016, 12, 31, 22, 57));
    SendStampedMinutes(35, leapMinute);  // samples of 23:00 to 23:31
    ASSERT_EQ(sink.samples.size(), 32u * 59);
    const size_t first2331 = 31 * 59;
    EXPECT_EQ(sink.samples[first2331].referenceNs, UtcNs(Minute(2016, 12, 31, 23, 31)));
    EXPECT_EQ(sink.samples[first2331 - 1].leap, LeapWarning::kNone);
    EXPECT_EQ(sink.samples[first2331].leap, LeapWarning::kInsert);
    EXPECT_EQ(sink.samples.back().leap, LeapWarning::kInsert);
}

// The time base slips two seconds back in second 51: the pulses of 52 and 53 never come and
// the edges after it stay a second apart, so the next mark falls where the count says 58.
// Until then nothing tells it from a lost pulse; from that mark on no sample may be off.
TEST_F(BesideFeedTest, EdgeAtSecond59AfterASlipStopsSamples) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendStampedMinutes(5);
    ASSERT_TRUE(feed.Sampling());
    const size_t before = sink.samples.size();
    std::vector<int64_t> v = Intervals();
    v.erase(v.begin() + 104, v.begin() + 108);  // the pulses and pauses of seconds 52 and 53
    int64_t trueMarkMs = 0;
    for (int64_t ms : v) {
        trueMarkMs += ms;
    }
    const int64_t trueMarkNs = realtime.NowNs() + trueMarkMs * 1'000'000;
    SendStamped(v);
    SendStampedMinutes(3);
    ASSERT_GT(sink.samples.size(), before);
    for (size_t i = before; i < sink.samples.size(); ++i) {
        const ReferenceSample& s = sink.samples[i];
        if (s.receivedNs >= trueMarkNs) {
            SCOPED_TRACE(testing::Message() << "sample " << i - before << " after the slip, "
                                            << (s.referenceNs / 1'000'000'000) % 60 << " "
                                            << (s.receivedNs - trueMarkNs) / 1'000'000);
            EXPECT_EQ(s.receivedNs - s.referenceNs, realtime.aheadNs - 2'000'000'000);
        }
    }
}

TEST_F(BesideFeedTest, LostSignalStopsSamples) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendStampedMinutes(5);
    ASSERT_TRUE(feed.Sampling());
    const size_t before = sink.samples.size();
    std::vector<int64_t> v = Intervals();
    v.resize(20);  // up to the start of second 10, which ends second 9
    SendStamped(v);
    for (int i = 0; i < 3; ++i) {
        timer1.Fire();  // three watchdog ticks without an edge: no signal
    }
    EXPECT_FALSE(feed.Sampling());
    EXPECT_EQ(sink.samples.size() - before, 10u);  // seconds 0 to 9
    SendStampedMinutes(1);
    EXPECT_EQ(sink.samples.size() - before, 10u);
}

}  // namespace
