#include <chrono>
#include <string>

#include "main/main_form_fixture.h"
#include "signal_generator/generate.h"

namespace {

using namespace std::chrono;
namespace sg = signal_generator;

struct MarkRecorder : MinuteMarkObserver {
    std::vector<MinuteMarkReport> marks;
    void OnMinuteMark(const MinuteMarkReport& r) override { marks.push_back(r); }
};
// Made before the form, which tells it of every mark.
struct MarkLog {
    MarkRecorder marks;
};

// The form with "Empfang=1", fed generated edges from 14 July 2004 10:36 German summer time.
class GridReceptionTest : protected MarkLog, public MainFormTest {
  protected:
    GridReceptionTest() : MainFormTest({.minuteObserver = &marks}) {
        form.FReception = 1;
        clock.now = At(2004, 7, 14, 9, 0);  // the PC clock is wrong by an hour and a half
    }

    // From 10:35, so that the first mark (where the grid was still being found) is a
    // minute before the one of interest: mark 1 is the first whole minute, 10:37.
    static sg::GeneratorOptions Minutes(int count) {
        sg::GeneratorOptions o;
        o.start = sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h + 35min}};
        o.duration = minutes{count + 1};
        return o;
    }

    void Play(const std::vector<int64_t>& times) {
        int64_t last = 0;
        for (const int64_t t : times) {
            Edge(t - last);
            last = t;
        }
    }

    static SYSTEMTIME Local(int h, int mi) {
        return SYSTEMTIME{2004, 7, 3, 14, static_cast<uint16_t>(h), static_cast<uint16_t>(mi),
                          0,    0};
    }
};

TEST_F(GridReceptionTest, TimeIsShownOnceTwoMinutesAgreeAndSetAMinuteLater) {
    Play(sg::GenerateEdges(Minutes(4)));
    ASSERT_EQ(marks.marks.size(), 5u);
    marks.marks.erase(marks.marks.begin());
    // The end of 10:36, read once the grid was found, and 10:37 agree: the time is locked
    // and shown, and set once it has run a minute.
    EXPECT_TRUE(marks.marks[0].complete);
    EXPECT_TRUE(marks.marks[0].valid);
    EXPECT_EQ(marks.marks[0].telegram, Local(10, 37));
    EXPECT_FALSE(marks.marks[0].clockSet);
    EXPECT_TRUE(marks.marks[1].clockSet);
    EXPECT_EQ(clock.setCalls, std::vector<SYSTEMTIME>{Local(10, 38)});
    EXPECT_TRUE(marks.marks[3].valid);
    EXPECT_EQ(form.FDisplayTime, Local(10, 40));
    EXPECT_EQ(form.FLastGood, Local(10, 40));
    EXPECT_EQ(form.FStatus, rsOk);
    EXPECT_EQ(timeLabel.Caption().substr(4), "10:40:00");
}

// Minute 10:39 is sent with minute bits 21 and 25 inverted: its parity still passes, its digits
// are decimal and it reads 10:28, a time that exists. The running time goes on past it and
// only true times are shown or offered to the clock setter.
TEST_F(GridReceptionTest, TelegramThatPassesByChanceDoesNotMoveTheRunningTime) {
    auto o = Minutes(5);
    o.flipped_bits = {{3, 21}, {3, 25}};
    clock.failSets = 1000;  // the clock stays wrong, so every time offered is recorded
    Play(sg::GenerateEdges(o));
    ASSERT_EQ(marks.marks.size(), 6u);
    marks.marks.erase(marks.marks.begin());
    for (size_t i = 0; i < 5; ++i) {
        const auto minute = static_cast<int>(37 + i);
        EXPECT_TRUE(marks.marks[i].valid) << "mark " << i;
        EXPECT_EQ(marks.marks[i].telegram, Local(10, minute)) << "mark " << i;
    }
    ASSERT_FALSE(clock.setCalls.empty());
    for (const SYSTEMTIME& t : clock.setCalls) {
        EXPECT_TRUE(t == Local(10, 38) || t == Local(10, 39) || t == Local(10, 40) ||
                    t == Local(10, 41))
            << t.wHour << ":" << t.wMinute;
    }
    EXPECT_EQ(clock.setCalls.back(), Local(10, 41));
}

// Every minute says Friday, and 14 July 2004 was a Wednesday: the telegrams agree with each
// other, pass every parity and still contradict themselves.
TEST_F(GridReceptionTest, WeekdayThatContradictsTheDateIsNeverShownNorSet) {
    auto o = Minutes(4);
    for (int64_t m = 0; m <= 5; ++m) {
        o.flipped_bits.push_back({m, 43});
        o.flipped_bits.push_back({m, 44});
    }
    Play(sg::GenerateEdges(o));
    ASSERT_EQ(marks.marks.size(), 5u);
    for (const MinuteMarkReport& mark : marks.marks) {
        EXPECT_FALSE(mark.valid);
    }
    EXPECT_TRUE(clock.setCalls.empty());
    EXPECT_NE(form.FStatus, rsOk);
}

// The hour offsets move the time shown and set; the telegram as sent stays as it was.
TEST_F(GridReceptionTest, SummerOffsetMovesTheShownAndTheSetTime) {
    form.FSummerOffset = 1;
    form.FWinterOffset = -3;  // not for a summer telegram
    Play(sg::GenerateEdges(Minutes(2)));
    ASSERT_EQ(marks.marks.size(), 3u);
    EXPECT_EQ(marks.marks[2].sent, Local(10, 38));
    EXPECT_EQ(marks.marks[2].telegram, Local(11, 38));
    EXPECT_EQ(form.FDisplayTime, Local(11, 38));
    EXPECT_EQ(clock.setCalls, std::vector<SYSTEMTIME>{Local(11, 38)});
}

// The pulse that begins 10:38:00 comes 40 ms late: the telegram is still read and shown, but
// that edge is not the moment of the full minute, so the clock waits for the next mark.
TEST_F(GridReceptionTest, MinuteMarkOffTheGridDoesNotSetTheClock) {
    std::vector<int64_t> edges = sg::GenerateEdges(Minutes(3));
    constexpr int64_t kMark1038 = 3 * 60'000;
    for (int64_t& t : edges) {
        if (t >= kMark1038 && t < kMark1038 + 300) {
            t += 40;
        }
    }
    Play(edges);
    ASSERT_EQ(marks.marks.size(), 4u);
    EXPECT_TRUE(marks.marks[2].valid);
    EXPECT_EQ(marks.marks[2].telegram, Local(10, 38));
    EXPECT_FALSE(marks.marks[2].clockSet);
    EXPECT_TRUE(marks.marks[3].clockSet);
    EXPECT_EQ(clock.setCalls, std::vector<SYSTEMTIME>{Local(10, 39)});
}

// The steady clock jumps two or three seconds on in second 57 of 10:39: the pauses it leaves end
// where 10:40 would begin, as if pulse 58 (and 0) were lost. 10:40 would be shown seconds early,
// so the mark after such a pause shows nothing, and the time comes back once the signal's
// minutes are taken anew.
class GridReceptionSlipTest : public GridReceptionTest,
                              public ::testing::WithParamInterface<int64_t> {};

TEST_P(GridReceptionSlipTest, LongPauseBeforeAMarkShowsNoTime) {
    sg::GeneratorOptions o = Minutes(9);
    o.slips.push_back({4 * 60'000 + 57'500, GetParam()});
    Play(sg::GenerateEdges(o));
    ASSERT_EQ(marks.marks.size(), 9u);
    EXPECT_EQ(marks.marks[3].telegram, Local(10, 39));
    EXPECT_FALSE(marks.marks[4].valid);
    EXPECT_FALSE(marks.marks[4].clockSet);
    // The running time was two or three seconds ahead: it takes the signal's time anew.
    EXPECT_EQ(marks.marks[7].telegram, Local(10, 43));
    EXPECT_EQ(marks.marks[8].telegram, Local(10, 44));
    EXPECT_EQ(clock.setCalls.front(), Local(10, 38));
    for (const MinuteMarkReport& m : marks.marks) {
        EXPECT_NE(m.telegram, Local(10, 40));
    }
}

INSTANTIATE_TEST_SUITE_P(Slips, GridReceptionSlipTest, ::testing::Values(2000, 3000),
                         [](const auto& tp) { return std::to_string(tp.param) + "ms"; });

// 01:59 CET is followed by 03:00 CEST one minute later, announced in the hour before: the
// running time follows the change without a break.
TEST_F(GridReceptionTest, MinutesRunOnAcrossTheChangeToSummerTime) {
    clock.now = At(2024, 3, 31, 0, 0);
    sg::GeneratorOptions o;
    o.start = sg::GermanLocalStart{sg::LocalTime{local_days{2024y / March / 31} + 1h + 30min}};
    o.duration = minutes{35};
    Play(sg::GenerateEdges(o));
    ASSERT_EQ(marks.marks.size(), 35u);
    // Mark i begins 01:31 CET plus i minutes; the weekday as the telegram numbers it: Sunday 7.
    for (size_t i = 3; i < marks.marks.size(); ++i) {
        const auto utc = static_cast<int>(31 + i);  // minutes after 00:00 UTC
        const int local = utc + (utc >= 60 ? 120 : 60);
        EXPECT_TRUE(marks.marks[i].valid) << "mark " << i;
        EXPECT_EQ(marks.marks[i].telegram,
                  (SYSTEMTIME{2024, 3, 7, 31, static_cast<uint16_t>(local / 60),
                              static_cast<uint16_t>(local % 60), 0, 0}))
            << "mark " << i;
    }
}

// Edges stamped where they were seen are timed by their stamp, not by when the handler runs.
TEST_F(GridReceptionTest, StampedEdgesAreTimedByTheirStamp) {
    int64_t last = 0;
    for (const int64_t t : sg::GenerateEdges(Minutes(3))) {
        // The handler runs up to 300 ms late, by a different amount every time.
        const int64_t late = (t * 7919) % 301;
        counter.ticks = t + late;
        clock.AdvanceMs(static_cast<double>(t - last));
        last = t;
        form.Flanke(EdgeStamp{true, t, 0});
        Idle();
    }
    ASSERT_EQ(marks.marks.size(), 4u);
    EXPECT_TRUE(marks.marks[2].valid);
    EXPECT_TRUE(marks.marks[3].valid);
}

// The PC sleeps for 45 s at 10:38:20: the steady counter stands still while the wall clock runs
// on, and the edges of that time are never seen. The time shown was counted on the counter, so
// it goes at the first edge after the resume, and whatever is shown at any edge is the truth.
TEST_F(GridReceptionTest, SuspendDropsTheTimeShownAtTheFirstEdgeAfterIt) {
    constexpr int64_t kSleepFrom = 3 * 60'000 + 20'000;
    constexpr int64_t kSleepMs = 45'000;
    constexpr int64_t kWallAtStartNs = 1'089'794'100'000'000'000;  // 10:35 on 14 July 2004
    int64_t last = 0;
    bool resumed = false;
    for (const int64_t t : sg::GenerateEdges(Minutes(8))) {
        if (t >= kSleepFrom && t < kSleepFrom + kSleepMs) {
            continue;
        }
        const int64_t counterMs = t < kSleepFrom ? t : t - kSleepMs;
        counter.ticks = counterMs;
        clock.AdvanceMs(static_cast<double>(t - last));
        last = t;
        form.Flanke(EdgeStamp{true, counterMs, kWallAtStartNs + t * 1'000'000});
        Idle();
        const std::string shown = timeLabel.Caption().substr(4, 5);
        if (t >= kSleepFrom && !resumed) {
            resumed = true;
            EXPECT_EQ(shown, "--:--");
        }
        const int64_t minute = 35 + t / 60'000;
        const int64_t intoMinute = t % 60'000;
        if (form.FStatus == rsOk && intoMinute > 1'500 && intoMinute < 58'500) {
            EXPECT_EQ(shown, "10:" + std::to_string(minute)) << "at " << t << " ms";
        }
    }
    EXPECT_TRUE(resumed);
}

// An hour of random edges: minute marks come and go, but no time is ever shown or set.
TEST_F(GridReceptionTest, NoiseNeverShowsOrSetsATime) {
    uint64_t x = 12345;
    for (int i = 0; i < 20'000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        Edge(5 + static_cast<int64_t>((x >> 33) % 400));
    }
    for (const auto& m : marks.marks) {
        SCOPED_TRACE("telegram " + testing::PrintToString(m.telegram));
        EXPECT_FALSE(m.valid);
    }
    EXPECT_TRUE(clock.setCalls.empty());
}

TEST_F(GridReceptionTest, QualityPlotStillGetsTheRawIntervals) {
    Edges({100, 900, 25, 175});
    ASSERT_EQ(plot.points.size(), 4u);
    EXPECT_EQ(plot.points[0].first, 100);
    EXPECT_EQ(plot.points[2].first, 25);
    EXPECT_EQ(plot.points[3].first, 175);
    // A spike alone is no sign of a signal, a real interval is.
    EXPECT_EQ(form.FStatus, rsWait);
}

}  // namespace
