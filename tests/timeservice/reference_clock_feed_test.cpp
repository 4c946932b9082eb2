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

TEST_F(ReferenceFeedTest, SamplesStartAfterTwoGoodMinutesAndFollowEverySecond) {
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
    StartAt(a);
    SendMinutes(2);  // marks of 10:01 (first good) and 10:02 (its pair)
    EXPECT_TRUE(sink.samples.empty());
    EXPECT_TRUE(feed.Sampling());

    SendMinutes(1);  // the seconds of 10:02
    ASSERT_EQ(References(sink.samples), ExpectedSeconds(a + minutes{2}, 59));
    for (const ReferenceSample& s : sink.samples) {
        SCOPED_TRACE(testing::Message() << "sample at " << s.referenceNs << " ns");
        EXPECT_EQ(s.receivedNs - s.referenceNs, realtime.aheadNs);
        EXPECT_EQ(s.leap, LeapWarning::kNone);
    }
}

TEST_F(ReferenceFeedTest, StampsCarriedWithTheEdgeWinOverTheHandlerTime) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendMinutes(2);
    const int64_t seenNs = UtcNs(current) + realtime.aheadNs;
    counter.AdvanceMs(100);  // the pulse of second 0 ends ...
    form.Flanke();
    counter.AdvanceMs(907);  // ... and second 1 starts, handled 7 ms after it was seen
    form.Flanke(EdgeStamp{true, counter.ticks - 7, seenNs + 1'000'000'000});
    counter.AdvanceMs(100);
    form.Flanke();
    counter.AdvanceMs(893);  // second 2 starts: second 1's sample goes out
    form.Flanke();
    ASSERT_EQ(sink.samples.size(), 2u);
    EXPECT_EQ(sink.samples[1].receivedNs, seenNs + 1'000'000'000);
}

// An edge stamped late (the process was held up between the line change and its stamp), off
// the grid of the seconds before it, makes no sample; the seconds around it do.
TEST_F(ReferenceFeedTest, AnEdgeStampedLateMakesNoSample) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendMinutes(2);
    const int64_t gridNs = UtcNs(current) + realtime.aheadNs;
    for (int64_t second = 1; second <= 4; ++second) {
        counter.AdvanceMs(100);  // the pulse of the second before ends
        form.Flanke();
        counter.AdvanceMs(900);
        const int64_t late = second == 2 ? 30'000'000 : 0;
        form.Flanke(EdgeStamp{true, counter.ticks, gridNs + second * 1'000'000'000 + late});
    }
    EXPECT_EQ(References(sink.samples),
              (std::vector<int64_t>{UtcNs(current, 0), UtcNs(current, 1), UtcNs(current, 3)}));
}

TEST_F(ReferenceFeedTest, MarkAtWhichTheClockWasSetIsNotSampled) {
    form.FSetClock = true;  // the fake PC clock stands at 1899: far off
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
    StartAt(a);
    SendMinutes(3);
    ASSERT_EQ(clock.setCalls.size(), 1u);
    // Its stamp was taken on the clock before the setting; the seconds after it are good.
    EXPECT_EQ(References(sink.samples).front(), UtcNs(a + minutes{2}, 1));
    EXPECT_EQ(sink.samples.size(), 58u);
}

// In winter every telegram also reads bit 17 (summer time) as 1. The display takes such
// minutes, but which zone they are in is unknown, so no UTC second may come of them.
TEST_F(ReferenceFeedTest, TelegramsNamingBothZonesGiveNoSamples) {
    StartAt(Minute(2024, 1, 15, 10, 0));
    for (int i = 0; i < 4; ++i) {
        const sg::TelegramBits bits = sg::EncodeMinute(sg::DescribeMinute(current, std::nullopt));
        std::vector<int> ones;
        for (int s = 0; s < 59; ++s) {
            if (bits[static_cast<size_t>(s)] || s == 17) {
                ones.push_back(s);
            }
        }
        Send(MinuteIntervals(ones));
    }
    EXPECT_TRUE(sink.samples.empty());
}

// The UTC conversion follows the telegram's own zone bits, whatever offsets the display uses,
// and the pairing holds across both changes of summer time.
struct ZoneChange {
    const char* name;
    sg::UtcMinute start;
};

class ZoneChangeTest : public ReferenceFeedTest,
                       public ::testing::WithParamInterface<ZoneChange> {};

TEST_P(ZoneChangeTest, SamplesRunOnInUtc) {
    form.FSummerOffset = 3;
    form.FWinterOffset = -2;
    StartAt(GetParam().start);
    SendMinutes(5);  // the change comes at the mark ending the fourth minute
    EXPECT_EQ(References(sink.samples), ExpectedSeconds(GetParam().start + minutes{2}, 180));
}

INSTANTIATE_TEST_SUITE_P(
    BothChanges, ZoneChangeTest,
    ::testing::Values(ZoneChange{"SpringToSummerTime", Minute(2024, 3, 31, 0, 57)},
                      ZoneChange{"AutumnToWinterTime", Minute(2024, 10, 27, 0, 57)}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ReferenceFeedTest, LeapWarningOnceMostOfTheLastHourAnnouncedIt) {
    // The leap second follows 23:59:59 UTC; the telegrams of 23:01 to 23:59 announce it.
    // The thirty-first of them, describing 23:31, gives the warning.
    const sg::UtcMinute leapMinute = Minute(2016, 12, 31, 23, 59);
    StartAt(Minute(2016, 12, 31, 22, 58));
    SendMinutes(34, leapMinute);  // samples of 23:00 to 23:31
    ASSERT_EQ(sink.samples.size(), 32u * 59);
    const size_t first2331 = 31 * 59;
    EXPECT_EQ(sink.samples[first2331].referenceNs, UtcNs(Minute(2016, 12, 31, 23, 31)));
    EXPECT_EQ(sink.samples[first2331 - 1].leap, LeapWarning::kNone);
    EXPECT_EQ(sink.samples[first2331].leap, LeapWarning::kInsert);
    EXPECT_EQ(sink.samples.back().leap, LeapWarning::kInsert);
}

// Every sample is written with the next edge, a second after its own whether its pulse was
// short or long, so a daemon reading once a second never finds two written between its reads.
// Second 58 is followed by the mark, two seconds on.
TEST_F(ReferenceFeedTest, SamplesAreWrittenASecondAfterTheirEdge) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendMinutes(3);
    std::vector<int64_t> expected(59, 1'000'000'000);
    expected.back() = 2'000'000'000;
    EXPECT_EQ(sink.delays, expected);
}

// A fault in the middle of a sampled minute stops the samples at once; they come back only
// with the next pair of good minutes after it.
struct Fault {
    const char* name;
    void (*inject)(std::vector<int64_t>& intervals);
    int lastSecond;   // the last second of the faulty minute that is sampled
    int resumeAfter;  // minutes after the faulty one that pass without samples
};

class FaultTest : public ReferenceFeedTest, public ::testing::WithParamInterface<Fault> {};

// Index of the pause that follows the pulse of second `s`.
constexpr size_t PauseAfter(int s) {
    return static_cast<size_t>(2 * s + 1);
}

void Spike(std::vector<int64_t>& v) {
    const int64_t pause = v[PauseAfter(30)];
    v[PauseAfter(30)] = 400;
    v.insert(v.begin() + PauseAfter(30) + 1, {20, pause - 420});
}
void ShortGlitch(std::vector<int64_t>& v) {
    const int64_t pause = v[PauseAfter(30)];
    v[PauseAfter(30)] = 400;
    v.insert(v.begin() + PauseAfter(30) + 1, {60, pause - 460});
}
void BurstAtASecondsStart(std::vector<int64_t>& v) {
    // The first edge of the burst comes 60 ms early, close enough to pass for the second's
    // start; the spike after it shows it was none.
    v[PauseAfter(30)] -= 60;
    v.insert(v.begin() + PauseAfter(30) + 1, {20, 40});
}
void LostPulse(std::vector<int64_t>& v) {
    v[PauseAfter(29)] += v[PauseAfter(30) - 1] + v[PauseAfter(30)];
    v.erase(v.begin() + PauseAfter(30) - 1, v.begin() + PauseAfter(30) + 1);
}
void ParityError(std::vector<int64_t>& v) {
    v[2 * 28] = v[2 * 28] == 100 ? 200 : 100;  // parity of the minutes
    v[2 * 28 + 1] = 1000 - v[2 * 28];
}

TEST_P(FaultTest, StopsSamplesUntilTheNextGoodPair) {
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 0);
    StartAt(a);
    SendMinutes(2);
    std::vector<int64_t> faulty = Intervals();
    GetParam().inject(faulty);
    Send(faulty);
    const sg::UtcMinute faultMinute = a + minutes{2};
    EXPECT_EQ(References(sink.samples), ExpectedSeconds(faultMinute, GetParam().lastSecond + 1));

    sink.samples.clear();
    SendMinutes(GetParam().resumeAfter);
    EXPECT_TRUE(sink.samples.empty());
    SendMinutes(1);
    EXPECT_EQ(References(sink.samples),
              ExpectedSeconds(faultMinute + minutes{1 + GetParam().resumeAfter}, 59));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(Fault{"SpikeInAPause", Spike, 30, 1},
                      Fault{"GlitchReadAsAPulse", ShortGlitch, 30, 2},
                      Fault{"BurstAtASecondsStart", BurstAtASecondsStart, 30, 1},
                      Fault{"LostPulse", LostPulse, 29, 2}, Fault{"BadParity", ParityError, 58, 2}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ReferenceFeedTest, LostSignalStopsSamples) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendMinutes(2);
    const std::vector<int64_t> v = Intervals();
    for (size_t i = 0; i <= PauseAfter(9) - 1; ++i) {
        Edge(v[i]);  // up to the pulse of second 9
    }
    for (int i = 0; i < 3; ++i) {
        timer1.Fire();  // three watchdog ticks without an edge: no signal
    }
    EXPECT_FALSE(feed.Sampling());
    // Second 9's pulse was read, but the edge that would have written it never came.
    EXPECT_EQ(sink.samples.size(), 9u);
}

TEST_F(ReferenceFeedTest, LateMinuteMarkStartsNoSamples) {
    StartAt(Minute(2024, 5, 14, 10, 0));
    SendMinutes(1);  // first good mark
    std::vector<int64_t> b = Intervals();
    current += minutes{1};
    const std::vector<int64_t> c = Intervals();
    // The pulse of second 0 is lost: the mark ends with the start of second 1, a full second
    // late, although its telegram is good and follows the first.
    b.back() += c[0] + c[1];
    b.insert(b.end(), c.begin() + 2, c.end());
    Send(b);
    EXPECT_TRUE(sink.samples.empty());
}

// The mark's edge must come two seconds after the edge of second 58, within the tolerance
// of every other second; a late one makes no sample of second 0 and starts none of the minute,
// though the mark is short enough and its telegram good. The next minute pairs with it.
TEST_F(ReferenceFeedTest, MarkEdgeOffItsSecondStartsNoSamples) {
    const sg::UtcMinute a = Minute(2024, 5, 14, 10, 4);
    StartAt(a);
    SendMinutes(1);  // first good mark
    std::vector<int64_t> b = Intervals();
    ASSERT_EQ(b.back(), 1800) << "second 58 must carry a 1, so that the mark stays short";
    b.back() += 190;  // the mark's edge, and all after it, 190 ms late
    Send(b);
    EXPECT_FALSE(feed.Sampling());
    SendMinutes(1);
    EXPECT_TRUE(sink.samples.empty());
    EXPECT_TRUE(feed.Sampling());
}

}  // namespace
