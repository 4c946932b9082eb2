#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/fake/fake_edge_stamper.h"
#include "platform/posix/posix_comm_device.h"
#include "platform/posix/pseudo_terminal.h"
#include "platform/posix/scripted_modem.h"

namespace {

constexpr uint32_t kModemMask = EV_CTS | EV_DSR | EV_RING | EV_RLSD | EV_ERR | EV_BREAK;

// A counter the test moves while the watcher thread may read it.
struct SharedCounter : PerformanceCounter {
    std::atomic<int64_t> ticks{0};
    bool Query(int64_t& out) override {
        out = ticks.load();
        return true;
    }
    bool Frequency(int64_t& out) override {
        out = 1'000'000'000;
        return true;
    }
};

// The modem-line path of the POSIX layer over a pseudo-terminal, with the ioctls the
// pseudo-terminal refuses played by a ScriptedModem.
class SerialPosixModemTest : public testing::Test {
  protected:
    void Open(ScriptedModem::Options options = {}, EdgeStamper* withStamper = nullptr) {
        ASSERT_TRUE(pty.Valid());
        modem = std::make_unique<ScriptedModem>(options);
        device = std::make_unique<PosixCommDevice>(pty.ProgramDir(), modem->Calls(), PortPlaces{},
                                                   withStamper);
        handle = device->OpenPort(PseudoTerminal::kPort);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << device->LastErrorText();
        ASSERT_TRUE(device->SetCommState(handle, PseudoTerminal::RawDcb()));
        ASSERT_TRUE(device->SetCommMask(handle, kModemMask));
        stop = device->CreateStopEvent();
    }
    void TearDown() override {
        if (device && handle != INVALID_HANDLE_VALUE) {
            stop.reset();
            EXPECT_TRUE(device->CloseHandle(handle));
        }
    }

    std::future<std::pair<CommWaitResult, uint32_t>> WaitAsync() {
        return std::async(std::launch::async, [this] {
            uint32_t mask = 0;
            const CommWaitResult result = device->WaitCommEvent(handle, *stop, mask);
            return std::pair{result, mask};
        });
    }

    // Starts a wait, lets it block in a poll with `timeoutMs`, plays `play`, and returns what
    // the wait reported.
    template <typename Play>
    std::pair<CommWaitResult, uint32_t> WaitThrough(int timeoutMs, Play play) {
        const int before = modem->Polls(timeoutMs);
        auto waited = WaitAsync();
        modem->AwaitPolls(before + 1, timeoutMs);
        play();
        return waited.get();
    }

    SharedCounter counter;
    FakeEdgeStamper stamper{counter};
    PseudoTerminal pty;
    std::unique_ptr<ScriptedModem> modem;
    std::unique_ptr<PosixCommDevice> device;
    CommHandle handle = INVALID_HANDLE_VALUE;
    std::unique_ptr<CommStopEvent> stop;
};

struct LineCase {
    const char* name;
    int line;
    uint32_t event;
};
constexpr LineCase kLines[] = {{"CTS", TIOCM_CTS, EV_CTS},
                               {"DSR", TIOCM_DSR, EV_DSR},
                               {"RI", TIOCM_RNG, EV_RING},
                               {"CD", TIOCM_CD, EV_RLSD}};

// Blocked with no time-out: only the TIOCMIWAIT thread can wake the wait.
TEST_F(SerialPosixModemTest, TiocmiwaitWakesTheWaitForEachLine) {
    Open();
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaitThrough(-1, [&] { modem->Change(c.line); }),
                  std::pair(CommWaitResult::Event, c.event));
    }
    EXPECT_EQ(modem->Polls(2), 0);
    EXPECT_GE(modem->WaitsBegun(), 4);
}

// The change is stamped by the thread that TIOCMIWAIT wakes, before the port's wait even
// looks: a wait that comes late still tells when the line changed.
TEST_F(SerialPosixModemTest, TheThreadTheKernelWakesStampsTheChange) {
    Open({}, &stamper);
    // The first wait starts the watcher, which then waits in TIOCMIWAIT for good.
    ASSERT_EQ(WaitThrough(-1, [&] { stop->Set(); }).first, CommWaitResult::Stopped);
    modem->AwaitWaitsBegun(1);
    counter.ticks = 1000;
    modem->Change(TIOCM_DSR);
    modem->AwaitWaitsBegun(2);  // stamped, and waiting again; no wait of the port is in progress
    ASSERT_EQ(stamper.Stamps(), 1);
    counter.ticks = 5000;
    const auto again = device->CreateStopEvent();
    uint32_t mask = 0;
    ASSERT_EQ(device->WaitCommEvent(handle, *again, mask), CommWaitResult::Event);
    EXPECT_EQ(mask, EV_DSR);
    const EdgeStamp stamp = device->EventStamp(handle);
    EXPECT_TRUE(stamp.valid);
    EXPECT_EQ(stamp.counter, 1000);
    // That thread asked to be run first, the caller's was left alone.
    EXPECT_EQ(stamper.StrayStamps(), 0);
    EXPECT_FALSE(stamper.Entered(std::this_thread::get_id()));
}

TEST_F(SerialPosixModemTest, ChangesBetweenTwoLooksAreAllReported) {
    Open();
    // CTS up and down again, and DSR, before the wait looks: the counters keep them all.
    modem->Change(TIOCM_CTS);
    modem->Change(TIOCM_CTS);
    modem->Change(TIOCM_DSR);
    uint32_t mask = 0;
    EXPECT_EQ(device->WaitCommEvent(handle, *stop, mask), CommWaitResult::Event);
    EXPECT_EQ(mask, EV_CTS | EV_DSR);
}

TEST_F(SerialPosixModemTest, LineErrorsAndBreaksComeFromTheCounters) {
    Open();
    EXPECT_EQ(WaitThrough(-1,
                          [&] {
                              modem->Count(&serial_icounter_struct::frame);
                              modem->Count(&serial_icounter_struct::brk);
                              modem->Change(TIOCM_CD);
                          }),
              std::pair(CommWaitResult::Event, EV_RLSD | EV_ERR | EV_BREAK));
    uint32_t errors = 0;
    COMSTAT status;
    ASSERT_TRUE(device->ClearCommError(handle, errors, status));
    EXPECT_EQ(errors, CE_FRAME | CE_BREAK);
    // The hold bits are the input levels: CD is up after one change.
    EXPECT_TRUE(status.fRlsdHold);
    EXPECT_FALSE(status.fCtsHold);
    ASSERT_TRUE(device->ClearCommError(handle, errors, status));
    EXPECT_EQ(errors, 0u);  // cleared by the first call
    modem->Count(&serial_icounter_struct::overrun);
    modem->Count(&serial_icounter_struct::parity);
    modem->Count(&serial_icounter_struct::buf_overrun);
    ASSERT_TRUE(device->ClearCommError(handle, errors, status));
    EXPECT_EQ(errors, CE_OVERRUN | CE_RXPARITY | CE_RXOVER);
}

TEST_F(SerialPosixModemTest, AChangeOfALineNotInTheMaskIsNotReported) {
    Open();
    ASSERT_TRUE(device->SetCommMask(handle, EV_DSR));
    EXPECT_EQ(WaitThrough(-1,
                          [&] {
                              modem->Change(TIOCM_CTS);
                              modem->Change(TIOCM_DSR);
                          }),
              std::pair(CommWaitResult::Event, EV_DSR));
}

struct FallbackCase {
    const char* name;
    bool countsRefused;
};

class SerialPosixPollingTest : public SerialPosixModemTest,
                               public testing::WithParamInterface<FallbackCase> {};

// A driver that refuses TIOCMIWAIT: the lines are looked at every 2 ms, through the counters
// or, without them, the levels.
TEST_P(SerialPosixPollingTest, PollingReportsEachLine) {
    Open({.waitRefused = true, .countsRefused = GetParam().countsRefused}, &stamper);
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        const int before = stamper.Stamps();
        EXPECT_EQ(WaitThrough(2, [&] { modem->Change(c.line); }),
                  std::pair(CommWaitResult::Event, c.event));
        // Stamped by the poll that found the change, on the waiting thread.
        EXPECT_TRUE(device->EventStamp(handle).valid);
        EXPECT_GT(stamper.Stamps(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, SerialPosixPollingTest,
                         testing::Values(FallbackCase{"WithCounters", false},
                                         FallbackCase{"LevelsOnly", true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The stop ends the wait at once, and closing the port interrupts the TIOCMIWAIT still
// pending on the watcher thread.
TEST_F(SerialPosixModemTest, StopEndsAWaitOnModemLinesAndCloseEndsTheWatcher) {
    Open();
    EXPECT_EQ(WaitThrough(-1, [&] { stop->Set(); }).first, CommWaitResult::Stopped);
    EXPECT_TRUE(device->CloseHandle(handle));
    handle = INVALID_HANDLE_VALUE;
}

// Lines that keep changing must not hold off the stop of a closing port.
TEST_F(SerialPosixModemTest, TheStopWinsOverPendingChanges) {
    Open();
    modem->Change(TIOCM_CTS);
    stop->Set();
    uint32_t mask = 0;
    EXPECT_EQ(device->WaitCommEvent(handle, *stop, mask), CommWaitResult::Stopped);
}

TEST_F(SerialPosixModemTest, TheModemOutputsFollowTheDcb) {
    Open();
    DCB dcb = PseudoTerminal::RawDcb();
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    ASSERT_TRUE(device->SetCommState(handle, dcb));
    EXPECT_EQ(modem->Levels() & (TIOCM_DTR | TIOCM_RTS), TIOCM_DTR);
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    ASSERT_TRUE(device->SetCommState(handle, dcb));
    EXPECT_EQ(modem->Levels() & (TIOCM_DTR | TIOCM_RTS), TIOCM_RTS);
}

}  // namespace
