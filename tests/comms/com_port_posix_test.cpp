#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

#include "comms/com_port.h"
#include "platform/fake/await_deadline.h"
#include "platform/fake/fake_error_reporter.h"
#include "platform/fake/fake_thread_priority.h"
#include "platform/hand_over.h"
#include "platform/posix/posix_comm_device.h"
#include "platform/posix/process_entries.h"
#include "platform/posix/pseudo_terminal.h"

namespace {

// The port component and its event thread on the Linux device layer, behind COM7 a
// pseudo-terminal. `eventfdError` makes every eventfd fail with that error.
class ComPortPosixTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(pty.Valid()); }
    PosixCalls Calls() {
        PosixCalls calls = RealPosixCalls();
        calls.eventfd = [this](unsigned int initial, int flags) {
            if (eventfdError != 0) {
                errno = eventfdError;
                return -1;
            }
            return RealPosixCalls().eventfd(initial, flags);
        };
        return calls;
    }

    PseudoTerminal pty;
    std::atomic<int> eventfdError{0};
    PosixCommDevice device{pty.ProgramDir(), Calls()};
    HandOver handOver;
    FakeErrorReporter reporter;
    FakeThreadPriority priority;
    TComPort port{ComPortServices{device, handOver, reporter, priority}};
};

// The counts are compared after a first round, by which any runtime threads (a sanitizer's)
// have started.
TEST_F(ComPortPosixTest, ReceivedBytesRaiseOnRxCharAndCloseLeavesNothingBehind) {
    int32_t received = 0;
    port.OnRxChar = [&](TComPort*, int32_t anz) { received += anz; };
    port.Port = PseudoTerminal::kPort;
    port.Events = EventBit(evRxChar);
    size_t fds = 0;
    size_t threads = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        received = 0;
        port.Open();
        pty.Send("abc");
        ServeUntilOrStop(
            handOver, [&] { return received >= 3; }, "received >= 3");
        EXPECT_EQ(received, 3);
        port.Close();
        if (round == 0) {
            fds = EntriesIn("/proc/self/fd");
            threads = EntriesIn("/proc/self/task");
        }
    }
    EXPECT_EQ(EntriesIn("/proc/self/fd"), fds) << OpenDescriptors();
    EXPECT_EQ(EntriesIn("/proc/self/task"), threads);
    EXPECT_TRUE(reporter.messages.empty());
}

// No descriptor left for the stop event: the port's own error in its words, and the port is
// free again.
TEST_F(ComPortPosixTest, AStopEventThatCannotBeMadeFailsOpenAndReleasesThePort) {
    const size_t fds = EntriesIn("/proc/self/fd");
    port.Port = PseudoTerminal::kPort;
    eventfdError = EMFILE;
    try {
        port.Open();
        ADD_FAILURE() << "Open succeeded";
    } catch (const EComState& e) {
        EXPECT_STREQ(e.what(),
                     "Fehler bei Erzeugen des Com Stop-Ereignisses: 24=Too many open files");
    }
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(EntriesIn("/proc/self/fd"), fds);
    EXPECT_TRUE(port.PortValid(PseudoTerminal::kPort));

    eventfdError = 0;
    port.Open();
    EXPECT_TRUE(port.Connected());
}

}  // namespace
