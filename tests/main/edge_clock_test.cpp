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
