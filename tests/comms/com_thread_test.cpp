/*
 * Checks how a wait that the fake device completes becomes handler calls. The port's own thread
 * waits on the device and gives each completed wait to the hand-over, and the test thread must
 * serve that hand-over, or no handler runs. So a test raises events, serves until the expected
 * number of log entries is reached, and compares the log. The Await calls watch the thread without
 * serving, which is how a test gets a dispatch that is still pending.
 */
#include "comms/com_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "comms/com_port_fixture.h"
#include "platform/fake/await_deadline.h"

namespace {

using Call = FakeCommDevice::Call;
using Entries = std::vector<std::string>;

// The event bits are numbered differently from the EV_ bits, so each is translated by itself: 33
// is bits 0 and 5, evRxChar and evCTS, and gives 1 | 8 = 9, while 9 taken as events means evRxChar
// and evRing.
TEST(ComThreadMaskTest, CommMaskOfEvents) {
    const std::pair<TEvents, uint32_t> cases[] = {
        {0, 0},
        {511, 0x1FF},
        {EventBit(evRxChar), EV_RXCHAR},
        {EventBit(evTxEmpty), EV_TXEMPTY},
        {EventBit(evRxFlag), EV_RXFLAG},
        {EventBit(evRing), EV_RING},
        {EventBit(evBreak), EV_BREAK},
        {EventBit(evError), EV_ERR},
        {33, EV_RXCHAR | EV_CTS},  // the input-line choices of the main window
        {65, EV_RXCHAR | EV_DSR},
        {9, EV_RXCHAR | EV_RING},
        {257, EV_RXCHAR | EV_RLSD},
        {361, EV_RXCHAR | EV_RING | EV_CTS | EV_DSR | EV_RLSD}};
    for (const auto& [events, mask] : cases) {
        EXPECT_EQ(TComThread::CommMask(events), mask) << events;
    }
}

class ComThreadTest : public ComPortFixture {
  protected:
    // Each test here starts with an open port and all nine events; the Open entry is cleared so
    // that counts and logs begin with the test's own events.
    void SetUp() override {
        port.Open();
        log.clear();
    }
};

TEST_F(ComThreadTest, OpenProgramsTheCommMaskFromEvents) {
    EXPECT_EQ(device.CommMask(), 0x1FFu);
    // A new value of Events reaches the device at the next Open.
    port.Events = 33;
    port.Open();
    EXPECT_EQ(device.CommMask(), EV_RXCHAR | EV_CTS);
}

TEST_F(ComThreadTest, CtsAndDsrInOneWaitRaiseOnCtsThenOnDsrInOneHandOver) {
    // The levels are set before the events, because the handlers report the level and not the
    // change.
    device.SetLevels(false, true, false);
    device.RaiseEvents(EV_CTS | EV_DSR);
    ServeUntilLogged(2);
    EXPECT_EQ(log, (Entries{"CTS:0", "DSR:1"}));
    EXPECT_EQ(device.WaitsCompleted(), 1);
}

// A device that stamps its events where the system woke it hands that stamp to the handlers;
// it is gone once the dispatch is over.
TEST_F(ComThreadTest, TheHandlersSeeTheDevicesOwnStamp) {
    const EdgeStamp woke{true, 4711, 1'700'000'000'123'456'789};
    device.StampEvents(woke);
    EdgeStamp seen;
    port.OnCTS = [&](TComPort* sender, bool) {
        // Copied inside the handler, as the port's stamp is no longer valid after the dispatch.
        seen = sender->EventStamp();
        Log("CTS");
    };
    device.ChangeCts(true);
    ServeUntilLogged(1);
    EXPECT_TRUE(seen.valid);
    EXPECT_EQ(seen.counter, woke.counter);
    EXPECT_EQ(seen.realtimeNs, woke.realtimeNs);
    EXPECT_FALSE(port.EventStamp().valid);
}

TEST_F(ComThreadTest, RingWithRxCharRaisesOnRxCharFirst) {
    // Queued without an event of its own, so that both bits arrive in a single wait.
    device.Receive("abc", false);
    device.RaiseEvents(EV_RING | EV_RXCHAR);
    ServeUntilLogged(2);
    EXPECT_EQ(log, (Entries{"RxChar:3", "Ring"}));
    EXPECT_EQ(device.WaitsCompleted(), 1);
}

TEST_F(ComThreadTest, EveryEventOfOneWaitInTheDispatchOrder) {
    device.AddLineErrors(CE_OVERRUN);
    device.SetLevels(true, false, false);
    device.RaiseEvents(0x1FF);
    ServeUntilLogged(9);
    // CE_OVERRUN is 2, hence Error:2; nothing was received, yet OnRxChar is still called, with 0.
    EXPECT_EQ(log, (Entries{"Error:2", "RxChar:0", "TxEmpty", "Break", "Ring", "CTS:1", "DSR:0",
                            "RxFlag", "RLSD:0"}));
    EXPECT_EQ(device.WaitsCompleted(), 1);
}

TEST_F(ComThreadTest, LineErrorsRaiseOnErrorEvenWithoutEvErr) {
    port.Events = EventBit(evCTS);  // no evError in the mask
    port.Open();
    log.clear();
    device.AddLineErrors(CE_FRAME | CE_BREAK);
    device.ChangeCts(true);
    ServeUntilLogged(2);
    // CE_FRAME is 8 and CE_BREAK 16, together 24.
    EXPECT_EQ(log, (Entries{"Error:24", "CTS:1"}));
    // Without errors and without EV_ERR, no OnError.
    device.ChangeCts(false);
    ServeUntilLogged(3);
    EXPECT_EQ(log.back(), "CTS:0");
    // Events outside the mask never arrive.
    device.RaiseEvents(EV_ERR | EV_DSR);
    // This change arrives as the fourth entry only if the two masked events before it logged
    // nothing.
    device.ChangeCts(true);
    ServeUntilLogged(4);
    EXPECT_EQ(log.back(), "CTS:1");
}

TEST_F(ComThreadTest, EvErrWithoutLineErrorsRaisesOnErrorWithZero) {
    device.RaiseEvents(EV_ERR);
    ServeUntilLogged(1);
    EXPECT_EQ(log, (Entries{"Error:0"}));
}

TEST_F(ComThreadTest, UnassignedHandlersAreSkipped) {
    port.OnCTS = nullptr;
    device.RaiseEvents(EV_CTS | EV_RING);
    ServeUntilLogged(1);
    EXPECT_EQ(log, (Entries{"Ring"}));
}

// The thread is blocked in its hand-over when Close begins: Close serves it, then ends the
// thread, then releases the handle.
TEST_F(ComThreadTest, CloseDispatchesAWaitAlreadyHandedOver) {
    bool closing = false;
    port.OnCTS = [&](TComPort*, bool) {
        Log(closing ? "CTS during Close" : "CTS");
        EXPECT_TRUE(device.IsOpen(1));  // the handle is still there for the handler
    };
    device.ChangeCts(true);
    // Waits for the thread without serving, so that the dispatch is still pending when Close
    // starts.
    device.AwaitWaitsCompleted(1);
    closing = true;
    port.Close();
    EXPECT_EQ(log, (Entries{"CTS during Close", "Close"}));
    EXPECT_EQ(device.Purges(), (std::vector<uint32_t>{PURGE_RXABORT | PURGE_RXCLEAR}));
}

// Events keep coming from another thread while the port closes: every wait completed before
// the thread ended is dispatched before Close returns, and no handler runs afterwards.
TEST_F(ComThreadTest, ClosingWhileEventsArriveDispatchesEveryCompletedWaitAndNoneAfter) {
    std::atomic<bool> stopInjecting{false};
    std::thread injector([&] {
        bool level = false;
        while (!stopInjecting) {
            device.ChangeCts(level = !level);
            std::this_thread::yield();
        }
    });
    ServeUntilLogged(5);
    port.Close();
    const size_t dispatched = log.size() - 1;  // all but OnClose
    EXPECT_EQ(log.back(), "Close");
    // Only CTS events are raised, so each completed wait adds one entry and the two counts can be
    // compared.
    EXPECT_EQ(static_cast<int>(dispatched), device.WaitsCompleted());
    // The injector runs until here, so Close and the comparison happen while changes still arrive.
    stopInjecting = true;
    injector.join();
    EXPECT_EQ(handOver.ServePending(), 0);
    EXPECT_EQ(log.size(), dispatched + 1);
}

TEST_F(ComThreadTest, AHandlerThatThrowsEndsTheThreadAndIsShown) {
    port.OnCTS = [&](TComPort* sender, bool) {
        char buffer[4];
        device.Fail(Call::ReadFile, EIO);
        sender->Read(buffer, 4);
    };
    device.ChangeCts(true);
    ServeUntilOrStop(
        handOver, [&] { return !reporter.messages.empty(); }, "!reporter.messages.empty()");
    EXPECT_EQ(reporter.messages,
              (Entries{"Fehler bei lesen aus Com Schnittstelle: 5=Input/output error"}));
    // The port stays open but hears nothing more, until it is closed and opened again.
    EXPECT_TRUE(port.Connected());
    device.ChangeCts(false);
    EXPECT_EQ(handOver.ServePending(), 0);
    // The count of waits stays at 1: the thread ended with the exception and did not wait again.
    EXPECT_EQ(device.Count(Call::WaitCommEvent), 1);
    port.Close();
    EXPECT_EQ(log, (Entries{"Close"}));
    // Error 0 takes the injected failure back.
    device.Fail(Call::ReadFile, 0);
    port.OnCTS = [&](TComPort*, bool aktiv) { Log(Aktiv("CTS", aktiv)); };
    port.Open();
    device.ChangeCts(true);
    ServeUntilLogged(3);
    EXPECT_EQ(log, (Entries{"Close", "Open", "CTS:1"}));
}

TEST_F(ComThreadTest, AFailedWaitEndsTheLoopAndTheThreadPurges) {
    device.EndNextWait(CommWaitResult::Failed);
    // The purge follows the loop, so it tells that the thread has left it.
    ServeUntilOrStop(
        handOver, [&] { return !device.Purges().empty(); }, "!device.Purges().empty()");
    EXPECT_TRUE(port.Connected());
    port.Close();
    EXPECT_EQ(log, (Entries{"Close"}));
    EXPECT_EQ(device.Count(Call::WaitCommEvent), 1);
}

TEST_F(ComThreadTest, ADroppedCompletionDispatchesNothingAndTheThreadWaitsAgain) {
    device.EndNextWait(CommWaitResult::Dropped);
    device.ChangeCts(true);
    // The second wait must have begun before DSR changes; otherwise DSR could end up in the
    // dropped wait and never be dispatched.
    device.AwaitWaitsBegun(2);
    device.ChangeDsr(true);
    ServeUntilLogged(1);
    EXPECT_EQ(log, (Entries{"DSR:1"}));
}

}  // namespace
