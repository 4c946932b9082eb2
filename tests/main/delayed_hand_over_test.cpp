#include <algorithm>

#include "main/main_form_fixture.h"
#include "platform/fake/await_deadline.h"

namespace {

// The 1 bits of 14 July 2004 10:`minute` (summer time): the minute field and its parity bit
// replaced in those of 10:37.
std::vector<int> July14At10(int minute) {
    std::vector<int> ones;
    for (int bit : kJuly14_1037) {
        if (bit < 21 || bit > 28) {
            ones.push_back(bit);
        }
    }
    const int bcd = (minute / 10) << 4 | minute % 10;
    int count = 0;
    for (int i = 0; i < 7; ++i) {
        if ((bcd >> i & 1) != 0) {
            ones.push_back(21 + i);
            ++count;
        }
    }
    if (count % 2 != 0) {
        ones.push_back(28);
    }
    std::sort(ones.begin(), ones.end());
    return ones;
}

// A receiver on CTS whose line changes reach the decoder only 30 to 80 ms after they happened,
// as on a busy desktop: the event thread stamps each change, the test then moves the counter
// on by the delay before the user-interface thread serves the hand-over.
class DelayedHandOverTest : private MinuteMarkObserver, public MainFormTest {
  protected:
    DelayedHandOverTest() : MainFormTest({.minuteObserver = this}) {
        clock.now = At(2004, 7, 14, 9, 0);  // an hour off: the second good minute sets it
        form.Reconnect();
        form.ComPort1.OnCTS = [this](TComPort* sender, bool aktiv) {
            form.ComPort1Flanke(sender, aktiv);
            ++handled_;
        };
    }

    // The worst case for each edge: a pulse's end and the minute mark wait 80 ms, a pulse's
    // start 30 ms, so that read late a 100 ms pulse would look like a 1 bit and the interval
    // after a mark that set the clock like a spike.
    void DelayedEdge(int64_t ms) {
        const bool pulseStarts = ms > 349 && ms < 1900;
        const int64_t delay = pulseStarts ? 30 : 80;
        seenAt_ += ms;
        counter.ticks = seenAt_;  // 1000 ticks per second
        clock.AdvanceMs(static_cast<double>(ms - lastDelay_));
        level_ = !level_;
        comm.ChangeCts(level_);
        stamper.AwaitStamps(++edges_);
        counter.ticks = seenAt_ + delay;
        clock.AdvanceMs(static_cast<double>(delay));
        lastDelay_ = delay;
        ServeUntilOrStop(
            handOver, [this] { return handled_ == edges_; }, "handled_ == edges_");
        Idle();
    }

    std::vector<MinuteMarkReport> marks;

  private:
    void OnMinuteMark(const MinuteMarkReport& report) override { marks.push_back(report); }

    int64_t seenAt_ = 0;
    int64_t lastDelay_ = 0;
    bool level_ = false;
    int edges_ = 0;
    int handled_ = 0;
};

TEST_F(DelayedHandOverTest, EveryMinuteDecodesAndTheClockIsSetOnce) {
    DelayedEdge(1000);  // the pulse of second 0 begins
    for (int minute = 37; minute <= 40; ++minute) {
        for (int64_t ms : MinuteIntervals(July14At10(minute))) {
            DelayedEdge(ms);
        }
    }
    ASSERT_EQ(marks.size(), 4u);
    for (size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(marks[i].valid);
        EXPECT_EQ(marks[i].interval, 1900);  // measured between stamps, delays left out
        EXPECT_EQ(marks[i].telegram.wMinute, 37 + i);
        EXPECT_EQ(marks[i].clockSet, i == 1);
    }
    EXPECT_EQ(form.FStatus, rsOk);
    EXPECT_EQ(clock.setCalls.size(), 1u);
}

}  // namespace
