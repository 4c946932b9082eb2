#include "main/main_form_fixture.h"

namespace {

using EdgeClockTest = MainFormTest;

TEST_F(EdgeClockTest, CounterPathRoundsHalfToEven) {
    counter.frequency = 2000;
    struct Case {
        int64_t ticks;
        int64_t ms;
    };
    for (const Case c :
         {Case{200, 100}, Case{201, 100}, Case{203, 102}, Case{399, 200}, Case{0, 0}}) {
        SCOPED_TRACE(c.ticks);
        form.MilliSec_reset();
        counter.ticks += c.ticks;
        EXPECT_EQ(form.MilliSec_since_last_call(), c.ms);
    }
}

// A 1 GHz counter: ticks * 1000 no longer fits 64 bits after about 107 days.
TEST_F(EdgeClockTest, LongSilencesAtOneGigahertzAreMeasuredInFull) {
    counter.frequency = 1'000'000'000;
    constexpr int64_t kDayMs = 86'400'000;
    struct Case {
        const char* name;
        int64_t ms;
    };
    struct : MinuteMarkObserver {
        int marks = 0;
        void OnMinuteMark(const MinuteMarkReport&) override { ++marks; }
    } observer;
    TMainForm marked{Services({.minuteObserver = &observer})};
    for (const Case c : {Case{"107 days", 107 * kDayMs}, Case{"ten years", 3653 * kDayMs}}) {
        SCOPED_TRACE(c.name);
        marked.MilliSec_reset();
        counter.ticks += c.ms * 1'000'000;
        EXPECT_EQ(marked.MilliSec_since_last_call(), c.ms);

        // For the decoder such a silence is a pause before a minute mark, never a spike.
        marked.MilliSec_reset();
        counter.ticks += c.ms * 1'000'000;
        observer.marks = 0;
        marked.Flanke();
        EXPECT_EQ(observer.marks, 1);
    }
}

TEST_F(EdgeClockTest, HalfTicksStillRoundToEvenAtOneGigahertzAfterLongSilences) {
    counter.frequency = 1'000'000'000;
    struct Case {
        int64_t ticks;
        int64_t ms;
    };
    constexpr int64_t kLong = 200LL * 86'400'000'000'000;  // 200 days, an even count of ms
    for (const Case c :
         {Case{kLong + 500'000, kLong / 1'000'000}, Case{kLong + 1'500'000, kLong / 1'000'000 + 2},
          Case{kLong + 1'500'001, kLong / 1'000'000 + 2},
          Case{kLong + 2'499'999, kLong / 1'000'000 + 2}}) {
        SCOPED_TRACE(c.ticks);
        form.MilliSec_reset();
        counter.ticks += c.ticks;
        EXPECT_EQ(form.MilliSec_since_last_call(), c.ms);
    }
}

// A stamped edge is measured from the moment it was seen, however late its handler runs, and
// becomes the reference of the next one.
TEST_F(EdgeClockTest, StampedEdgesAreMeasuredBetweenTheirStamps) {
    form.MilliSec_reset();  // at tick 0
    counter.ticks = 180;    // the handler runs 80 ms late
    EXPECT_EQ(form.MilliSec_since_last_call(EdgeStamp{true, 100, 0}), 100);
    counter.ticks = 1130;
    EXPECT_EQ(form.MilliSec_since_last_call(EdgeStamp{true, 1100, 0}), 1000);
    EXPECT_EQ(form.MilliSec_since_last_call(), 30);  // an unstamped edge reads the counter
}

TEST_F(EdgeClockTest, EachPathMovesOnlyItsOwnReference) {
    clock.now = At(2004, 7, 14, 12, 0);
    form.MilliSec_reset();
    EXPECT_EQ(form.FLastCounter, counter.ticks);
    EXPECT_EQ(form.FLastMilliSec, 12 * 3'600'000);

    counter.AdvanceMs(250);
    clock.AdvanceMs(250);
    EXPECT_EQ(form.MilliSec_since_last_call(), 250);
    EXPECT_EQ(form.FLastMilliSec, 12 * 3'600'000);  // untouched by the counter path

    counter.readable = false;
    const int64_t counterRef = form.FLastCounter;
    clock.AdvanceMs(100);
    EXPECT_EQ(form.MilliSec_since_last_call(), 350);  // measured from the reset
    EXPECT_EQ(form.FLastCounter, counterRef);
    EXPECT_EQ(form.FLastMilliSec, 12 * 3'600'000 + 350);
}

TEST_F(EdgeClockTest, FallbackAcrossMidnightIsNegative) {
    counter.readable = false;
    clock.now = At(2004, 7, 14, 23, 59, 59) + 500 * kOneSecond / 1000;
    form.MilliSec_reset();
    clock.AdvanceMs(800);
    EXPECT_EQ(form.MilliSec_since_last_call(), 800 - 86'400'000);
    EXPECT_EQ(form.FLastMilliSec, 300);
}

}  // namespace
