#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/fake_services.h"
#include "main/main_form.h"
#include "main/receiver_status.h"
#include "platform/date_time.h"
#include "platform/simulated/demo_run.h"
#include "platform/simulated/simulated_comm_device.h"

namespace {

using namespace simulated_receiver;
using namespace simulated_receiver_test;

// The demo program's path on virtual time: the simulated port's edges go to Flanke as the
// port's event handler would pass them, with the PC clock 5 s ahead of the German time.
// The clock is a plain fake here; what the demo's own clock makes of a setting is its own test.
// The parameter is where in the minute 10:36 the demo starts.
class DemoDecodeTest : public ::testing::TestWithParam<std::chrono::milliseconds>,
                       protected FakeServices {};

INSTANTIATE_TEST_SUITE_P(Starts, DemoDecodeTest,
                         ::testing::Values(-27s + 150ms,  // 10:36:00.500, just after a pulse began
                                           0ms,           // 10:36:27.350
                                           31s + 550ms),  // 10:36:58.900, just before the mark
                         [](const auto& tp) {
                             const auto ms = tp.param.count();
                             return (ms < 0 ? "MidMinuteLess" : "MidMinutePlus") +
                                    std::to_string(ms < 0 ? -ms : ms) + "ms";
                         });

TEST_P(DemoDecodeTest, ShowsTheDecodedTimeWithinThreeMinutes) {
    const auto start = kMidMinute + GetParam();
    ManualWaitClock waitClock{kOrigin, /*autoAdvance=*/true};
    SimulatedCommDevice device{SimulatedLine::kCts, SignalFrom(start, kOrigin), waitClock};

    // The PC clock, running 5 s ahead of the German time being sent.
    const SYSTEMTIME pcStart = SystemTimeFromEpochMs(
        std::chrono::duration_cast<std::chrono::milliseconds>((start + 2h + 5s).time_since_epoch())
            .count());
    ASSERT_TRUE(TryEncodeDateTime(pcStart, clock.now));
    counter.frequency = 1000;
    TMainForm form{Services()};
    form.MilliSec_reset();

    const CommHandle h = device.OpenPort(1);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    device.SetCommMask(h, EV_RXCHAR | EV_RING | EV_CTS | EV_DSR | EV_RLSD);
    const auto stop = device.CreateStopEvent();

    std::string firstTime;
    SteadyTime last = waitClock.Now();
    while (waitClock.Now() < kOrigin + 3min) {
        uint32_t events = 0;
        ASSERT_EQ(device.WaitCommEvent(h, *stop, events), CommWaitResult::Event);
        ASSERT_EQ(events, EV_CTS);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(waitClock.Now() - last).count();
        last = waitClock.Now();
        counter.AdvanceMs(ms);
        clock.AdvanceMs(static_cast<double>(ms));
        form.Flanke();
        bool done = false;
        form.MyOnIdle(done);
        if (firstTime.empty() && form.FStatus == rsOk) {
            firstTime = timeLabel.Caption();
            EXPECT_EQ(dateLabel.Caption(), "Mi 14.7.2004 ");
        }
    }
    // Whatever the start, the first whole minute is 10:37 to 10:38.
    EXPECT_EQ(firstTime, "    10:38:00");
    std::vector<int> setMinutes;
    for (const SYSTEMTIME& t : clock.setCalls) {
        SCOPED_TRACE(testing::Message() << "set to minute " << t.wMinute);
        EXPECT_EQ(t.wHour, 10);
        EXPECT_EQ(t.wSecond, 0);
        setMinutes.push_back(t.wMinute);
    }
    EXPECT_EQ(setMinutes, std::vector<int>{39});  // at the second good minute mark
}

}  // namespace
