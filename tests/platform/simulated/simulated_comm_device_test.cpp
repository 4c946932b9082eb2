/*
 * Tests a serial port whose input line is moved by a generated time signal instead of hardware.
 * Edges become events when the manual clock reaches their due time, and WaitCommEvent hands them
 * over one at a time, filtered by the port's mask. Tests either let the clock jump ahead by itself
 * and stay on one thread, or block a wait on a second thread and move the clock from the first.
 * Expected values come from running the same generator for a bounded span from the same start.
 */
#include "platform/simulated/simulated_comm_device.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/fake/fake_edge_stamper.h"
#include "platform/fake/fake_performance_counter.h"
#include "platform/simulated/demo_run.h"

namespace {

using namespace simulated_receiver;
using namespace simulated_receiver_test;
using signal_generator::SignalEdge;

// The four modem lines together, so that an edge reported on the wrong one would show up instead
// of being masked out.
constexpr uint32_t kAllLines = EV_CTS | EV_DSR | EV_RING | EV_RLSD;

// The clock stands still until a test moves it, so a wait with no edge due blocks until the clock,
// the stop event or a close ends it.
class SimulatedCommDeviceTest : public ::testing::Test {
  protected:
    // Uses EXPECT because ASSERT needs a function returning void. The port number is fixed, so a
    // second call fails while the first handle is open.
    CommHandle OpenWithMask(uint32_t mask) {
        const CommHandle h = device.OpenPort(3);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(device.SetCommMask(h, mask));
        return h;
    }
    // A wait on another thread, started once it surely blocks.
    std::future<CommWaitResult> WaitAside(CommHandle h, CommStopEvent& waitStop, uint32_t& events,
                                          int waitsBefore = 0) {
        // The handle is copied, but the stop event and the result are captured by reference: both
        // must outlive the future, and events may be read only after get().
        auto result = std::async(std::launch::async, [this, h, &waitStop, &events] {
            return device.WaitCommEvent(h, waitStop, events);
        });
        // The count runs over the clock's whole life, so a test in which waits have already slept
        // passes their number as waitsBefore. Returning earlier would let the test move the clock
        // or set the stop before the wait is under way.
        clock.AwaitWaitsBegun(waitsBefore + 1);
        return result;
    }

    // Members are built in this order and destroyed in reverse: the device works on this clock,
    // and the stop event is made by the device.
    ManualWaitClock clock{kOrigin};
    SimulatedCommDevice device{SimulatedLine::kCts, SignalFrom(kMidMinute, kOrigin), clock};
    std::unique_ptr<CommStopEvent> stop = device.CreateStopEvent();
};

TEST_F(SimulatedCommDeviceTest, EveryPortOpensButOnlyOnceAtATime) {
    const CommHandle first = device.OpenPort(1);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    // Asking about a taken port also sets the last error, which the next line reads before any
    // failed open could have set it.
    EXPECT_FALSE(device.PortAvailable(1));
    EXPECT_EQ(device.LastErrorText(), "16=Device or resource busy");
    EXPECT_EQ(device.OpenPort(1), INVALID_HANDLE_VALUE);
    EXPECT_EQ(device.GetLastError(), EBUSY);
    EXPECT_EQ(device.LastErrorText(), "16=Device or resource busy");

    EXPECT_TRUE(device.PortAvailable(2));
    EXPECT_TRUE(device.PortAvailable(255));
    // Valid port numbers run from 1 to 255; these are the neighbours on both sides and a negative
    // one.
    for (int outside : {0, -1, 256}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(device.PortAvailable(outside)) << outside;
        EXPECT_EQ(device.OpenPort(outside), INVALID_HANDLE_VALUE) << outside;
        EXPECT_EQ(device.LastErrorText(), "2=No such file or directory");
    }
    const CommHandle last = device.OpenPort(255);
    EXPECT_NE(last, INVALID_HANDLE_VALUE);
    EXPECT_NE(last, first);

    EXPECT_TRUE(device.CloseHandle(first));
    EXPECT_TRUE(device.PortAvailable(1));
    EXPECT_NE(device.OpenPort(1), INVALID_HANDLE_VALUE);
    // Port 1 is open again here, yet its earlier handle stays invalid. Handles must not be reused
    // on reopening, or this stale close would shut the new one.
    EXPECT_FALSE(device.CloseHandle(first));
    EXPECT_EQ(device.LastErrorText(), "9=Bad file descriptor");
}

TEST_F(SimulatedCommDeviceTest, KeepsTheSettingsOfEachPort) {
    const CommHandle h = device.OpenPort(1);
    const CommHandle other = device.OpenPort(2);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    dcb.BaudRate = 19200;
    dcb.ByteSize = 8;
    const COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
    EXPECT_TRUE(device.SetCommState(h, dcb));
    EXPECT_TRUE(device.SetCommTimeouts(h, timeouts));
    EXPECT_TRUE(device.SetupComm(h, 2048, 2048));
    EXPECT_TRUE(device.PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR));

    COMMTIMEOUTS read{};
    EXPECT_TRUE(device.GetCommTimeouts(h, read));
    EXPECT_EQ(read, timeouts);
    EXPECT_EQ(device.CommState(h), dcb);
    // Settings belong to one handle: a port that was never configured has no state, rather than a
    // default one or its neighbour's.
    EXPECT_EQ(device.CommState(other), std::nullopt);

    // No bytes ever arrive, and no line errors.
    char buffer[16];
    // Starts at a value other than the expected 0, so the check proves that the call wrote it;
    // errors and cbInQue below do the same.
    uint32_t got = 99;
    EXPECT_TRUE(device.ReadFile(h, buffer, sizeof buffer, got));
    EXPECT_EQ(got, 0u);
    uint32_t errors = 99;
    COMSTAT status;
    status.cbInQue = 99;
    EXPECT_TRUE(device.ClearCommError(h, errors, status));
    EXPECT_EQ(errors, 0u);
    EXPECT_EQ(status.cbInQue, 0u);

    // From here each call on the closed handle must fail, although the same calls succeeded above.
    device.CloseHandle(h);
    EXPECT_FALSE(device.SetCommState(h, dcb));
    EXPECT_FALSE(device.GetCommTimeouts(h, read));
    EXPECT_FALSE(device.ReadFile(h, buffer, sizeof buffer, got));
    EXPECT_FALSE(device.ClearCommError(h, errors, status));
    EXPECT_EQ(device.GetLastError(), EBADF);
    uint32_t events = 0;
    // Runs on this thread with a stop event that is never set, so it must fail at once; blocking
    // would hang the test.
    EXPECT_EQ(device.WaitCommEvent(h, *stop, events), CommWaitResult::Failed);
}

struct LineCase {
    SimulatedLine line;
    uint32_t event;
    // A pointer to member lets one test body check a different status flag for each line.
    bool COMSTAT::*hold;  // null: the line has no level in the port status
};

class SimulatedLineTest : public ::testing::TestWithParam<LineCase> {};

INSTANTIATE_TEST_SUITE_P(
    Lines, SimulatedLineTest,
    ::testing::Values(LineCase{SimulatedLine::kCts, EV_CTS, &COMSTAT::fCtsHold},
                      LineCase{SimulatedLine::kDsr, EV_DSR, &COMSTAT::fDsrHold},
                      LineCase{SimulatedLine::kRing, EV_RING, nullptr},
                      LineCase{SimulatedLine::kRlsd, EV_RLSD, &COMSTAT::fRlsdHold}),
    [](const auto& tp) {
        // Every branch builds a std::string, since the lambda's return type is deduced and all
        // returns must agree.
        switch (tp.param.event) {
            case EV_CTS:
                return std::string("Cts");
            case EV_DSR:
                return std::string("Dsr");
            case EV_RING:
                return std::string("Ring");
            default:
                return std::string("Rlsd");
        }
    });

TEST_P(SimulatedLineTest, ReportsEachEdgeOnceInOrderWhenItIsDue) {
    const LineCase c = GetParam();
    // Hides the fixture-style standing clock: each wait jumps to the next due time, so three
    // minutes of signal pass without real waiting or a second thread.
    ManualWaitClock clock{kOrigin, /*autoAdvance=*/true};
    SimulatedCommDevice device{c.line, SignalFrom(kMidMinute, kOrigin), clock};
    const auto stop = device.CreateStopEvent();
    const CommHandle h = device.OpenPort(1);
    // The mask holds more than the line under test; the exact comparison of events below shows
    // that none of the other bits is ever reported.
    device.SetCommMask(h, kAllLines | EV_RXCHAR | EV_ERR);

    for (const SignalEdge& edge : Expected(kMidMinute, 3min).edges) {
        SCOPED_TRACE(testing::Message() << "edge at " << edge.t_ms << " ms");
        uint32_t events = 0;
        ASSERT_EQ(device.WaitCommEvent(h, *stop, events), CommWaitResult::Event);
        ASSERT_EQ(events, c.event);
        ASSERT_EQ(clock.Now(), DueOf(edge)) << edge.t_ms;

        uint32_t errors = 0;
        COMSTAT status;
        ASSERT_TRUE(device.ClearCommError(h, errors, status));
        // The flags add up as 0 or 1. A sum above 1 would mean that the signal also appears on a
        // line it is not connected to.
        const int holds = status.fCtsHold + status.fDsrHold + status.fRlsdHold;
        if (c.hold != nullptr) {
            ASSERT_EQ(status.*(c.hold), edge.high) << edge.t_ms;
            ASSERT_EQ(holds, edge.high ? 1 : 0);
        } else {
            ASSERT_EQ(holds, 0);
        }
    }
}

TEST(SimulatedLine, MovesToAnotherInputOnTheFly) {
    ManualWaitClock clock{kOrigin, /*autoAdvance=*/true};
    SimulatedCommDevice device{SimulatedLine::kCts, SignalFrom(kMidMinute, kOrigin), clock};
    const auto stop = device.CreateStopEvent();
    const CommHandle h = device.OpenPort(1);
    device.SetCommMask(h, kAllLines);
    const auto expected = Expected(kMidMinute, 10s).edges;

    uint32_t events = 0;
    ASSERT_EQ(device.WaitCommEvent(h, *stop, events), CommWaitResult::Event);
    EXPECT_EQ(events, EV_CTS);
    // Moved after edge 0 was taken and before edge 1 is due, so the loop starts at index 1 and
    // expects the new line from there on.
    device.SetLine(SimulatedLine::kRlsd);
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "edge " << i);
        ASSERT_EQ(device.WaitCommEvent(h, *stop, events), CommWaitResult::Event);
        EXPECT_EQ(events, EV_RLSD);
        uint32_t errors = 0;
        COMSTAT status;
        device.ClearCommError(h, errors, status);
        // The line left behind reads low even while the signal is high.
        EXPECT_FALSE(status.fCtsHold);
        EXPECT_EQ(status.fRlsdHold, expected[i].high);
    }
}

TEST(SimulatedLine, FollowsTheInputSetting) {
    EXPECT_EQ(LineForInput(0), SimulatedLine::kCts);
    EXPECT_EQ(LineForInput(1), SimulatedLine::kDsr);
    EXPECT_EQ(LineForInput(2), SimulatedLine::kRing);
    EXPECT_EQ(LineForInput(3), SimulatedLine::kRlsd);
    EXPECT_EQ(LineForInput(4), SimulatedLine::kCts);  // any of them
    EXPECT_EQ(EventOf(SimulatedLine::kRlsd), EV_RLSD);
}

TEST_F(SimulatedCommDeviceTest, EdgesThatFellDueMeanwhileComeOneByOne) {
    const CommHandle h = OpenWithMask(EV_CTS);
    const auto expected = Expected(kMidMinute, 1min).edges;
    // A whole minute of edges is now overdue. As the clock no longer moves, each wait in the loop
    // must return from this backlog without sleeping.
    MoveTo(clock, DueOf(expected.back()));

    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "edge " << i);
        uint32_t events = 0;
        ASSERT_EQ(device.WaitCommEvent(h, *stop, events), CommWaitResult::Event) << i;
        ASSERT_EQ(events, EV_CTS);
    }
    // The backlog is gone: the next wait sleeps until the next edge is due.
    uint32_t events = 0;
    auto next = WaitAside(h, *stop, events);
    // The two-minute list begins with the same edges as the one-minute list, so the index equal to
    // the shorter one's size is the first edge not yet taken.
    const auto after = Expected(kMidMinute, 2min).edges.at(expected.size());
    // One millisecond short of the due time the wait must still be pending; the advance by 1 ms
    // below releases it.
    MoveTo(clock, DueOf(after) - 1ms);
    EXPECT_EQ(next.wait_for(0s), std::future_status::timeout);
    clock.Advance(1ms);
    EXPECT_EQ(next.get(), CommWaitResult::Event);
    EXPECT_EQ(events, EV_CTS);
}

TEST_F(SimulatedCommDeviceTest, ChangesOutsideTheMaskAndBeforeOpeningGoByUnreported) {
    MoveTo(clock, kOrigin + 10s);  // the receiver sends before the port is opened
    // The mask leaves out EV_CTS, the line that carries the signal, so the edges between 10 s and
    // 20 s are dropped rather than kept for a later mask.
    const CommHandle h = OpenWithMask(EV_DSR | EV_RXCHAR);
    MoveTo(clock, kOrigin + 20s);
    uint32_t events = 0;
    auto unmasked = WaitAside(h, *stop, events);
    stop->Set();
    EXPECT_EQ(unmasked.get(), CommWaitResult::Stopped);

    device.SetCommMask(h, EV_CTS);
    clock.SetAutoAdvance(true);
    // The first stop event stays set and would end this wait immediately, so a new one is needed.
    const auto again = device.CreateStopEvent();
    ASSERT_EQ(device.WaitCommEvent(h, *again, events), CommWaitResult::Event);
    SteadyTime firstAfter{};
    for (const SignalEdge& edge : Expected(kMidMinute, 30s).edges) {
        if (DueOf(edge) > kOrigin + 20s) {
            firstAfter = DueOf(edge);
            break;
        }
    }
    // The start lies at second 27.350, so 20 s later it is 47.350 and the next pulse begins at
    // 48.000: the wait must end 20.650 s after the origin. An older edge kept by mistake would
    // return with the clock still at 20 s.
    EXPECT_EQ(clock.Now(), firstAfter);
}

TEST_F(SimulatedCommDeviceTest, StopEndsAWaitAtOnceAndStaysSet) {
    const CommHandle h = OpenWithMask(EV_CTS);
    uint32_t events = 0;
    auto waiting = WaitAside(h, *stop, events);
    stop->Set();
    EXPECT_EQ(waiting.get(), CommWaitResult::Stopped);

    // Set, it wins over edges that are due.
    MoveTo(clock, kOrigin + 1min);
    EXPECT_EQ(device.WaitCommEvent(h, *stop, events), CommWaitResult::Stopped);
    // Shows that the edges were still there: only the set event held them back, and stopping did
    // not use one up.
    const auto fresh = device.CreateStopEvent();
    EXPECT_EQ(device.WaitCommEvent(h, *fresh, events), CommWaitResult::Event);
}

TEST_F(SimulatedCommDeviceTest, ClosingThePortEndsItsWait) {
    const CommHandle h = OpenWithMask(EV_CTS);
    uint32_t events = 0;
    auto waiting = WaitAside(h, *stop, events);
    device.CloseHandle(h);
    // Closing gives Failed, not Stopped, so a waiting thread can tell a lost port from a requested
    // stop.
    EXPECT_EQ(waiting.get(), CommWaitResult::Failed);
}

// With a stamper the edges take a real port's road: the port's line thread stamps each edge as
// it falls due, before any wait takes it, and wakes the waiting thread in turn.
TEST(SimulatedLineThread, StampsEachEdgeAsItFallsDueBeforeAWaitTakesIt) {
    ManualWaitClock clock{kOrigin};
    FakePerformanceCounter counter;
    FakeEdgeStamper stamper{counter};
    SimulatedCommDevice device{SimulatedLine::kCts, SignalFrom(kMidMinute, kOrigin), clock,
                               &stamper};
    const auto stop = device.CreateStopEvent();
    const CommHandle h = device.OpenPort(1);
    device.SetCommMask(h, EV_CTS);
    const auto edges = Expected(kMidMinute, 10s).edges;

    uint32_t events = 0;
    // The waiting thread does not sleep on the clock here; the line thread does, and its sleeps
    // are what AwaitWaitsBegun counts in this test.
    auto first =
        std::async(std::launch::async, [&] { return device.WaitCommEvent(h, *stop, events); });
    clock.AwaitWaitsBegun(1);  // the line thread sleeps until the first edge
    // Set while the line thread is asleep and before the clock moves, so the stamp for the first
    // edge can only be 100.
    counter.ticks = 100;
    MoveTo(clock, DueOf(edges[0]));
    ASSERT_EQ(first.get(), CommWaitResult::Event);
    EXPECT_EQ(events, EV_CTS);
    EXPECT_EQ(device.EventStamp(h).counter, 100);

    // Nobody waits while the next two fall due: each is stamped all the same, when it does.
    for (int i = 1; i <= 2; ++i) {
        // The line thread must be asleep again before the counter changes, or the previous edge
        // could get the new value. For i = 1 this is its second sleep and edge 1 gets 200; for i =
        // 2 the third, and edge 2 gets 300.
        clock.AwaitWaitsBegun(i + 1);
        counter.ticks = 100 * (i + 1);
        MoveTo(clock, DueOf(edges[static_cast<size_t>(i)]));
    }
    // The fourth sleep begins only after edge 2 has been stamped, so changing the counter below
    // cannot touch it.
    clock.AwaitWaitsBegun(4);
    // Would appear in the stamps if they were taken when a wait collects the edge instead of when
    // it fell due.
    counter.ticks = 999;
    for (int64_t stamped : {200, 300}) {
        ASSERT_EQ(device.WaitCommEvent(h, *stop, events), CommWaitResult::Event);
        EXPECT_EQ(device.EventStamp(h).counter, stamped);
    }
    EXPECT_EQ(stamper.StrayStamps(), 0);  // the line thread entered as the stamping one
    EXPECT_FALSE(stamper.Entered(std::this_thread::get_id()));
    EXPECT_TRUE(device.CloseHandle(h));  // ends the line thread, asleep until the next edge
}

}  // namespace
