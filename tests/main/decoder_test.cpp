#include "main/main_form_fixture.h"

namespace {

class DecoderTest : public MainFormTest {
  protected:
    // Brings the accumulator to the start of a minute: a minute mark with nothing counted.
    void SyncToMinute() { Edge(1900); }
};

TEST_F(DecoderTest, BandLimitsClassifyIntervals) {
    struct Case {
        int64_t ms;
        int32_t status;    // after the edge, starting from rsWait
        uint16_t counter;  // second counter after the edge, from 7 before
        bool restarted;    // the watchdog was restarted
    };
    const Case cases[] = {
        {44, rsDisturbed, 7, false}, {45, rsWait, 8, true},   {149, rsWait, 8, true},
        {150, rsWait, 8, true},      {349, rsWait, 8, true},  {350, rsWait, 7, true},
        {1350, rsWait, 7, true},     {1351, rsWait, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        form.FStatus = rsWait;
        form.FTelegram = {};
        form.FTelegram.wSecond = 7;
        const int startsBefore = timer1.starts;
        Edge(c.ms);
        EXPECT_EQ(form.FStatus, c.status);
        EXPECT_EQ(form.FTelegram.wSecond, c.counter);
        EXPECT_EQ(timer1.starts > startsBefore, c.restarted);
    }
}

TEST_F(DecoderTest, LongPulseIsOneBitShortPulseIsNot) {
    SyncToMinute();
    for (int s = 0; s < 21; ++s) {
        Edges({100, 900});
    }
    Edges({150, 850});  // second 21: minute += 1
    Edges({149, 851});  // second 22: a 0 bit
    EXPECT_EQ(form.FTelegram.wMinute, 1);
    EXPECT_EQ(form.FMinuteOnes, 1);
    EXPECT_EQ(form.FTelegram.wSecond, 23);
}

TEST_F(DecoderTest, CleanMinuteOfJuly14th2004) {
    SyncToMinute();
    SendMinute(kJuly14_1037);
    const SYSTEMTIME expected{2004, 7, 3, 14, 10, 37, 0, 0};
    EXPECT_EQ(form.FLastGood, expected);
    EXPECT_EQ(form.FDisplayTime, expected);
    EXPECT_EQ(form.FStatus, rsOk);
    // The accumulator is cleared for the next minute.
    EXPECT_EQ(form.FTelegram, SYSTEMTIME{});
    EXPECT_EQ(form.FMinuteOnes + form.FHourOnes + form.FDateOnes, 0);
    EXPECT_FALSE(form.FSummerTime);
}

TEST_F(DecoderTest, HourOffsetsShiftTheTelegram) {
    struct Case {
        int32_t summer, winter;
        SYSTEMTIME expected;
        bool bit18 = false;  // a 1 in second 18 after the one in 17: winter time after all
    };
    const Case cases[] = {
        {0, 0, {2004, 7, 3, 14, 10, 37, 0, 0}},
        {-11, 0, {2004, 7, 2, 13, 23, 37, 0, 0}},  // back to Tuesday
        {0, 5, {2004, 7, 3, 14, 10, 37, 0, 0}},    // winter offset does not apply
        {14, 0, {2004, 7, 4, 15, 0, 37, 0, 0}},    // into Thursday
        {-24, 0, {2004, 7, 2, 13, 10, 37, 0, 0}},
        {-11, 5, {2004, 7, 3, 14, 15, 37, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.summer << " " << c.winter << " " << c.bit18);
        form.FSummerOffset = c.summer;
        form.FWinterOffset = c.winter;
        form.FRedraw = false;
        SyncToMinute();
        std::vector<int> ones = kJuly14_1037;
        if (c.bit18) {
            ones.push_back(18);
        }
        SendMinute(ones);
        EXPECT_EQ(form.FLastGood, c.expected);
    }
}

TEST_F(DecoderTest, ShiftOntoSundayGivesDayOfWeekSeven) {
    // Saturday 17 July 2004 22:00 winter-flagged, +3 h -> Sunday 01:00.
    // minute 0; hour 22 = bits 30 (2), 34 (20); parity 35 stays 0 (two ones).
    // day 17 = 36 (1), 37 (2)? 17 = 10 + 4 + 2 + 1 -> 36, 37, 38, 40; dow 6 = 43, 44;
    // month 7 = 45, 46, 47; year 4 = 52; date ones = 4 + 2 + 3 + 1 = 10, parity 58 = 0.
    form.FWinterOffset = 3;
    SyncToMinute();
    SendMinute({18, 30, 34, 36, 37, 38, 40, 43, 44, 45, 46, 47, 52});
    const SYSTEMTIME expected{2004, 7, 7, 18, 1, 0, 0, 0};
    EXPECT_EQ(form.FLastGood, expected);
}

// Every weight of every field, with minutes and years above 40 and the 8s and 10s of month
// and hour; the parity bits make each group even.
TEST_F(DecoderTest, EveryBitWeighsWhatItShould) {
    struct Case {
        const char* name;
        std::vector<int> ones;
        SYSTEMTIME expected;
    };
    const Case cases[] = {
        // 47 = 40+4+2+1; hour 8; day 23 = 20+2+1; Wednesday; month 8; year 62 = 40+20+2
        {"2062-08-23 08:47",
         {21, 22, 23, 27, 32, 35, 36, 37, 41, 42, 43, 48, 51, 55, 56, 58},
         {2062, 8, 3, 23, 8, 47, 0, 0}},
        // 59 = 40+10+8+1; hour 19 = 10+8+1; day 5 = 4+1; Thursday; month 10; year 62
        {"2062-10-05 19:59",
         {21, 24, 25, 27, 29, 32, 33, 35, 36, 38, 44, 49, 51, 55, 56, 58},
         {2062, 10, 4, 5, 19, 59, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.FRedraw = false;
        SyncToMinute();
        SendMinute(c.ones);
        EXPECT_EQ(form.FLastGood, c.expected);
    }
}

TEST_F(DecoderTest, IncompleteMinutesAreRejected) {
    struct Case {
        const char* name;
        std::vector<int> ones;
        int dropSecond;  // -1 for none
    };
    const auto without = [](int second) {
        std::vector<int> ones = kJuly14_1037;
        std::erase(ones, second);
        return ones;
    };
    const auto with = [](std::vector<int> more, std::vector<int> ones = kJuly14_1037) {
        ones.insert(ones.end(), more.begin(), more.end());
        return ones;
    };
    // A digit above 9 whose weights still add up to a value in range, with even parities.
    std::vector<int> minuteUnits15 = with({24});  // 1111 + 30 = 45
    std::erase(minuteUnits15, 28);
    std::vector<int> monthUnits10 = with({48, 58});  // 0111 becomes 1010
    std::erase(monthUnits10, 45);
    std::erase(monthUnits10, 47);
    // Weekday bits 011 (Wednesday) turned into 101 (Friday), 000 (none): parity still even.
    std::vector<int> fridayOnAWednesday = with({44});
    std::erase(fridayOnAWednesday, 43);
    std::vector<int> noWeekday = kJuly14_1037;
    std::erase(noWeekday, 42);
    std::erase(noWeekday, 43);
    const Case cases[] = {
        {"Friday on Wednesday 14 July 2004", fridayOnAWednesday, -1},
        {"no weekday", noWeekday, -1},
        // 1 January 2100, a Friday, read as 1 January 2000, a Saturday.
        {"Friday 1 January 2000", {17, 36, 42, 44, 45}, -1},
        {"minute parity", without(28), -1},
        {"hour parity", without(35), -1},
        {"date parity", with({58}), -1},
        {"pulse of second 58 lost", kJuly14_1037, 58},
        {"hour units 1010 (reads 20)", with({30, 32}), -1},
        {"minute units 1111 (reads 45)", minuteUnits15, -1},
        {"day units 1110 (reads 24)", with({37, 39}), -1},
        {"month units 1010 (reads 10)", monthUnits10, -1},
        {"year units 1110 (reads 2014)", with({51, 53}), -1},
        {"year tens 1010 (reads 2104)", with({55, 57}), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.FRedraw = false;
        SyncToMinute();
        SendMinute(kJuly14_1037);  // good: rsOk
        ASSERT_EQ(form.FStatus, rsOk);
        auto intervals = MinuteIntervals(c.ones);
        if (c.dropSecond >= 0) {
            // The pause before, the lost pulse and the pause after merge into one interval.
            const auto first = intervals.begin() + 2 * c.dropSecond - 1;
            *first += first[1] + first[2];
            intervals.erase(first + 1, first + 3);
        }
        for (int64_t ms : intervals) {
            Edge(ms);
        }
        EXPECT_EQ(form.FLastGood, SYSTEMTIME{});
        EXPECT_EQ(form.FStatus, rsDataError);
        SyncToMinute();  // another incomplete minute: data error becomes wait
        EXPECT_EQ(form.FStatus, rsWait);
    }
}

TEST_F(DecoderTest, RangeAndDateChecksDropTheTelegramQuietly) {
    struct Case {
        const char* name;
        std::vector<int> ones;
        SYSTEMTIME previous;  // the last good telegram: the minute before where there is one
        bool passes;
    };
    // Year bits summing to 99 pass. Day 31 of February does not exist. (A year of 100 or more
    // has a tens digit above 9: rejected as incomplete.)
    const Case cases[] = {
        // 2099-01-01 00:00, dow 4: year 99 = 50,53,54,57; day 1 = 36; month 1 = 45; dow 4 = 44
        {"year 2099", {36, 44, 45, 50, 53, 54, 57, 58}, {2098, 12, 3, 31, 23, 59, 0, 0}, true},
        // month 13 = 10 + 2 + 1: bits 45, 46, 49 in 2099
        {"month 13",
         {36, 44, 45, 46, 49, 50, 53, 54, 57, 58},
         {2099, 12, 4, 31, 23, 59, 0, 0},
         false},
        // 31 February 2004: day 31 = 36, 40, 41; month 2 = 46; year 4 = 52; dow 1 = 42
        {"31 February", {36, 40, 41, 42, 46, 52}, {2004, 3, 1, 1, 23, 59, 0, 0}, false},
        // hour 25 (20 + 4 + 1): bits 29, 31, 34 -> parity 35
        {"hour 25", {29, 31, 34, 35, 36, 42, 45, 52}, {2004, 1, 4, 1, 23, 59, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.FRedraw = false;
        SyncToMinute();
        clock.setCalls.clear();
        form.FStatus = rsWait;
        form.FLastGood = c.previous;
        SendMinute(c.ones);
        if (c.passes) {
            EXPECT_EQ(form.FStatus, rsOk);
            EXPECT_EQ(form.FLastGood.wYear, 2099);
            EXPECT_EQ(clock.setCalls.size(), 1u);  // the minute after the last good one
        } else {
            EXPECT_EQ(form.FStatus, rsWait);
            EXPECT_EQ(form.FLastGood, c.previous);
            EXPECT_TRUE(clock.setCalls.empty());
        }
        EXPECT_EQ(form.FTelegram, SYSTEMTIME{});
    }
}

TEST_F(DecoderTest, StartInMidMinuteDecodesFromTheFirstFullMinute) {
    auto intervals = MinuteIntervals(kJuly14_1037);
    for (size_t i = 40; i < intervals.size(); ++i) {
        Edge(intervals[i]);  // the second half of a minute only
    }
    EXPECT_EQ(form.FStatus, rsWait);
    EXPECT_EQ(form.FTelegram, SYSTEMTIME{});
    SendMinute(kJuly14_1037);
    EXPECT_EQ(form.FStatus, rsOk);
}

TEST_F(DecoderTest, RedrawHandshake) {
    autoIdle = false;
    SyncToMinute();
    Edges({100, 900});
    EXPECT_TRUE(form.FRedraw);
    EXPECT_EQ(form.FDisplayTime.wSecond, 0);
    // With the flag still set, a pulse advances the counter but not the snapshot.
    Edges({100, 900});
    EXPECT_EQ(form.FDisplayTime.wSecond, 0);
    EXPECT_EQ(form.FTelegram.wSecond, 2);
    Idle();
    EXPECT_FALSE(form.FRedraw);
    Edges({100, 900});
    EXPECT_EQ(form.FDisplayTime.wSecond, 2);

    // A good minute mark with the flag still set from the pulses: stored and offered, but
    // status and snapshot stay.
    SyncToMinute();
    SendMinute(kJuly14_1037);
    EXPECT_TRUE(form.FRedraw);
    EXPECT_EQ(form.FLastGood, (SYSTEMTIME{2004, 7, 3, 14, 10, 37, 0, 0}));
    EXPECT_EQ(form.FStatus, rsWait);
    EXPECT_EQ(form.FDisplayTime.wYear, 0);
}

TEST_F(DecoderTest, SpikesDisturbButDoNotRestartTheWatchdog) {
    // During rsNoSignal a spike changes nothing but the redraw flag and plots.
    autoIdle = false;
    const int starts = timer1.starts;
    Edge(20);
    EXPECT_EQ(form.FStatus, rsNoSignal);
    EXPECT_EQ(timer1.starts, starts);
    EXPECT_TRUE(form.FRedraw);
    EXPECT_EQ(window.invalidations, 1);
    EXPECT_EQ(plot.points.back(), (std::pair<int32_t, int32_t>{20, 0}));

    Edges({100, 900, 100});  // pulse: rsWait; the spike splits the next pause
    EXPECT_EQ(form.FStatus, rsWait);
    Edge(30);
    EXPECT_EQ(form.FStatus, rsDisturbed);
    EXPECT_EQ(plot.points.back(), (std::pair<int32_t, int32_t>{30, 2}));
}

// The game port's failure codes give way to what the decoder sees.
TEST_F(DecoderTest, GameportStatusesGiveWayToSpikesAndIncompleteMinutes) {
    for (const int32_t code : {rsNoGameDriver, rsNoJoystick, rsJoyUnplugged, rsGameportError}) {
        SCOPED_TRACE(code);
        form.FStatus = code;
        Edge(20);
        EXPECT_EQ(form.FStatus, rsDisturbed);
        form.FStatus = code;
        SyncToMinute();  // nothing counted: incomplete
        EXPECT_EQ(form.FStatus, rsWait);
    }
}

TEST_F(DecoderTest, SixtiethPulseOverrunsTheCounter) {
    SyncToMinute();
    for (int s = 0; s < 59; ++s) {
        Edges({100, 900});
    }
    EXPECT_EQ(form.FTelegram.wSecond, 59);
    Edge(100);
    EXPECT_EQ(form.FStatus, rsDisturbed);
    EXPECT_EQ(form.FTelegram.wSecond, 0);
    EXPECT_EQ(plot.points.back(), (std::pair<int32_t, int32_t>{100, 0}));
    Edge(1900);
    EXPECT_EQ(form.FStatus, rsWait);  // the minute is incomplete
}

// A minute of 119 pulses brings the counter back to 59, but its pulses no longer match their
// seconds: two good telegrams run into one must not pass.
TEST_F(DecoderTest, MinuteThatOverranStaysIncompleteWhateverTheCounter) {
    SyncToMinute();
    SendMinute(kJuly14_1037);
    ASSERT_EQ(form.FStatus, rsOk);
    auto intervals = MinuteIntervals(kJuly14_1037);
    intervals.back() = 900;  // no mark: the next minute runs on
    for (int64_t ms : intervals) {
        Edge(ms);
    }
    Edges({100, 900});  // the 119th pulse
    for (int64_t ms : MinuteIntervals(kJuly14_1037)) {
        Edge(ms);
    }
    EXPECT_EQ(form.FStatus, rsWait);
    EXPECT_EQ(form.FLastGood, SYSTEMTIME{});
}

TEST_F(DecoderTest, WatchdogReportsLostSignalFromTheThirdTick) {
    SyncToMinute();
    Edges({100, 900, 100, 900, 100});
    form.FRedraw = false;
    timer1.Fire();
    timer1.Fire();
    EXPECT_EQ(form.FStatus, rsWait);
    EXPECT_EQ(form.FTelegram.wSecond, 3);
    EXPECT_TRUE(form.FRedraw);
    timer1.Fire();
    EXPECT_EQ(form.FStatus, rsNoSignal);
    EXPECT_EQ(form.FTelegram.wSecond, 0);
    Edges({5000, 100});
    EXPECT_EQ(form.FStatus, rsWait);
    EXPECT_EQ(form.FWatchdogTicks, 0);
}

TEST_F(DecoderTest, PlotsEveryIntervalButPauses) {
    SyncToMinute();
    plot.points.clear();
    Edges({100, 900});
    for (int s = 1; s < 58; ++s) {
        Edges({100, 900});
    }
    Edges({100, 1850, 5000});
    ASSERT_EQ(plot.points.size(), 61u);
    EXPECT_EQ(plot.points[0], (std::pair<int32_t, int32_t>{100, 1}));
    EXPECT_EQ(plot.points[58], (std::pair<int32_t, int32_t>{100, 59}));
    EXPECT_EQ(plot.points[59], (std::pair<int32_t, int32_t>{150, 0}));
    EXPECT_EQ(plot.points[60], (std::pair<int32_t, int32_t>{-3000, 0}));
}

TEST_F(DecoderTest, FallbackIntervalAcrossMidnightIsCorrected) {
    counter.readable = false;
    clock.now = At(2004, 7, 14, 23, 59, 59) + 800 * kOneSecond / 1000;  // 23:59:59.800
    form.MilliSec_reset();
    clock.AdvanceMs(300);  // 00:00:00.100
    form.FStatus = rsWait;
    form.Flanke();
    EXPECT_EQ(plot.points.back(), (std::pair<int32_t, int32_t>{300, 1}));
}

TEST_F(DecoderTest, IntervalBeyondThirtyTwoBitsIsAMinuteMark) {
    counter.ticks += int64_t{1} << 40;
    form.Flanke();
    EXPECT_EQ(plot.points.back(), (std::pair<int32_t, int32_t>{2000 - INT32_MAX, 0}));
    Edges({100});  // edges go on being handled
    EXPECT_EQ(form.FStatus, rsWait);
}

}  // namespace
