/*
 * Runs PosixCommDevice against a real pseudo-terminal: the test plays the far end through the
 * master side, and the device opens the other side as a numbered port. Most tests open the port,
 * program the line, set an event mask and then wait, with bytes, a hang-up or a stop event to end
 * the wait. Waits that must be blocked first run on a second thread, and a count of polls tells
 * when they are. CallLog and ScriptedModem stand between the layer and the system calls, so the
 * order and number of calls can be checked.
 */
#include "platform/posix/posix_comm_device.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "platform/fake/await_deadline.h"
#include "platform/posix/pseudo_terminal.h"
#include "platform/posix/scripted_modem.h"
#include "platform/posix/termios2_line.h"

namespace {

class SerialPosixDeviceTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(pty.Valid()); }

    // Waits on its own thread, as the event thread does.
    std::future<std::pair<CommWaitResult, uint32_t>> WaitAsync(CommDevice& device,
                                                               CommHandle handle,
                                                               CommStopEvent& stop) {
        // The device and the stop event are captured by reference, so both must outlive the
        // future. The result and the mask come back as a pair because the mask is local to the
        // thread.
        return std::async(std::launch::async, [&device, handle, &stop] {
            uint32_t mask = 0;
            const CommWaitResult result = device.WaitCommEvent(handle, stop, mask);
            return std::pair{result, mask};
        });
    }

    // Reads until `count` bytes have come, waiting for EV_RXCHAR in between.
    std::string ReadAll(CommDevice& device, CommHandle handle, CommStopEvent& stop, size_t count) {
        std::string got;
        // A single read may return part of the data, so the pieces are collected. The wait comes
        // only after an empty read, since bytes already reported would raise no new event. If the
        // bytes never come, the wait blocks.
        while (got.size() < count) {
            char buffer[16];
            uint32_t n = 0;
            EXPECT_TRUE(device.ReadFile(handle, buffer, sizeof buffer, n));
            got.append(buffer, n);
            if (n == 0) {
                uint32_t mask = 0;
                EXPECT_EQ(device.WaitCommEvent(handle, stop, mask), CommWaitResult::Event);
            }
        }
        return got;
    }

    PseudoTerminal pty;
};

TEST_F(SerialPosixDeviceTest, ProgramsTheLineForReal) {
    PosixCommDevice device(pty.ProgramDir());
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << device.LastErrorText();

    DCB dcb = PseudoTerminal::RawDcb(19200);
    dcb.ByteSize = 7;
    dcb.Parity = 2;
    dcb.StopBits = 2;
    dcb.fOutxCtsFlow = 1;
    dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
    // The modem outputs a pseudo-terminal lacks do not stop the rest.
    ASSERT_TRUE(device.SetCommState(handle, dcb)) << device.LastErrorText();
    termios t{};
    // On Linux the master reports the settings of the terminal side, so this shows what the device
    // really programmed.
    ASSERT_EQ(tcgetattr(pty.Master(), &t), 0);
    // A pseudo-terminal keeps 8 bits without parity whatever it is told; the rest sticks.
    EXPECT_EQ(t.c_cflag & (CSTOPB | CRTSCTS | CLOCAL),
              static_cast<tcflag_t>(CSTOPB | CRTSCTS | CLOCAL));
    // Line editing, echo and signal characters have to be off, or received bytes would be held
    // back, sent back or swallowed.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));

    // The speeds without a classic constant.
    for (uint32_t bps : {14400u, 56000u, 110u}) {
        SCOPED_TRACE(bps);
        ASSERT_TRUE(device.SetCommState(handle, PseudoTerminal::RawDcb(bps)));
        // The speed is read back as a plain number, because termios speed constants cannot express
        // a rate such as 14400.
        EXPECT_EQ(ReadLineSpeed(RealPosixCalls(), pty.Master()), static_cast<long>(bps));
    }

    DCB bad = PseudoTerminal::RawDcb();
    // Nine data bits cannot be programmed. The refusal leaves its errno number and text, joined by
    // "=", in LastErrorText.
    bad.ByteSize = 9;
    EXPECT_FALSE(device.SetCommState(handle, bad));
    EXPECT_EQ(device.LastErrorText(), "22=Invalid argument");

    // The values have to come back unchanged from GetCommTimeouts.
    COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 1, 100};
    ASSERT_TRUE(device.SetCommTimeouts(handle, timeouts));
    COMMTIMEOUTS back{};
    ASSERT_TRUE(device.GetCommTimeouts(handle, back));
    EXPECT_EQ(back, timeouts);
    EXPECT_TRUE(device.SetupComm(handle, 2048, 2048));
    EXPECT_TRUE(device.CloseHandle(handle));
}

TEST_F(SerialPosixDeviceTest, ReceivesReadsAndPurges) {
    PosixCommDevice device(pty.ProgramDir());
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(device.SetCommState(handle, PseudoTerminal::RawDcb()));
    // EV_RXCHAR has to be in the mask before the wait, since a wait reports the events asked for.
    ASSERT_TRUE(device.SetCommMask(handle, EV_RXCHAR));
    auto stop = device.CreateStopEvent();

    pty.Send("abc");
    uint32_t mask = 0;
    ASSERT_EQ(device.WaitCommEvent(handle, *stop, mask), CommWaitResult::Event);
    EXPECT_EQ(mask, EV_RXCHAR);
    EXPECT_EQ(ReadAll(device, handle, *stop, 3), "abc");
    // Starts at 7 so that the 0 checked below must have been written by ReadFile; errors starts at
    // 1 further down for the same reason.
    uint32_t none = 7;
    char byte = 0;
    ASSERT_TRUE(device.ReadFile(handle, &byte, 1, none));
    EXPECT_EQ(none, 0u);  // nothing buffered: back at once

    pty.Send("x");
    // Waiting first makes sure that the byte has arrived before the queue is counted.
    ASSERT_EQ(device.WaitCommEvent(handle, *stop, mask), CommWaitResult::Event);
    uint32_t errors = 1;
    COMSTAT status;
    ASSERT_TRUE(device.ClearCommError(handle, errors, status));
    EXPECT_EQ(status.cbInQue, 1u);
    EXPECT_EQ(errors, 0u);  // a pseudo-terminal counts no line errors
    // After the purge the unread "x" is gone, so the queue count falls from 1 to 0.
    ASSERT_TRUE(device.PurgeComm(handle, PURGE_RXABORT | PURGE_RXCLEAR));
    ASSERT_TRUE(device.ClearCommError(handle, errors, status));
    EXPECT_EQ(status.cbInQue, 0u);
    EXPECT_TRUE(device.CloseHandle(handle));
}

// Bytes left unread are not new: the next wait reports only bytes that come after them, and
// looks for them every 2 ms instead of waking on the readable descriptor again and again.
TEST_F(SerialPosixDeviceTest, UnreadBytesDoNotRaiseEvRxCharAgain) {
    ScriptedModem modem;  // counts the polls; no modem events are waited for here
    PosixCommDevice device(pty.ProgramDir(), modem.Calls());
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    ASSERT_TRUE(device.SetCommState(handle, PseudoTerminal::RawDcb()));
    ASSERT_TRUE(device.SetCommMask(handle, EV_RXCHAR));
    auto stop = device.CreateStopEvent();
    pty.Send("a");
    uint32_t mask = 0;
    // Reports "a", which is left unread on purpose: from here on it counts as old.
    ASSERT_EQ(device.WaitCommEvent(handle, *stop, mask), CommWaitResult::Event);

    auto waited = WaitAsync(device, handle, *stop);
    // Two polls with a 2 ms time-out prove that the wait went on past the old byte. Sending "b"
    // before that could not tell a new event from a repeated one.
    modem.AwaitPolls(2, 2);
    pty.Send("b");
    EXPECT_EQ(waited.get(), std::pair(CommWaitResult::Event, EV_RXCHAR));
    uint32_t errors = 0;
    COMSTAT status;
    ASSERT_TRUE(device.ClearCommError(handle, errors, status));
    // Both bytes are still queued: waiting reports bytes but does not consume them.
    EXPECT_EQ(status.cbInQue, 2u);
    device.CloseHandle(handle);
}

TEST_F(SerialPosixDeviceTest, TheStopEventEndsAWaitAndEveryLaterOne) {
    PosixCommDevice device(pty.ProgramDir());
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    ASSERT_TRUE(device.SetCommState(handle, PseudoTerminal::RawDcb()));
    ASSERT_TRUE(device.SetCommMask(handle, EV_RXCHAR | EV_ERR));
    auto stop = device.CreateStopEvent();
    auto waited = WaitAsync(device, handle, *stop);
    // May run before the other thread has begun to wait. The result is the same, because the event
    // stays set.
    stop->Set();
    EXPECT_EQ(waited.get().first, CommWaitResult::Stopped);
    // The event is never reset, so a wait begun now must return at once.
    uint32_t mask = 0;
    EXPECT_EQ(device.WaitCommEvent(handle, *stop, mask), CommWaitResult::Stopped);
    device.CloseHandle(handle);
}

// A device that hangs up would make every poll return at once; the wait ends instead.
TEST_F(SerialPosixDeviceTest, AHungUpDeviceEndsTheWait) {
    PosixCommDevice device(pty.ProgramDir());
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    ASSERT_TRUE(device.SetCommMask(handle, EV_RXCHAR));
    auto stop = device.CreateStopEvent();
    // Closing the master is what hangs up the terminal side.
    pty.CloseMaster();
    uint32_t mask = 0;
    EXPECT_EQ(device.WaitCommEvent(handle, *stop, mask), CommWaitResult::Failed);
    EXPECT_EQ(device.LastErrorText(), "5=Input/output error");
    device.CloseHandle(handle);
}

TEST_F(SerialPosixDeviceTest, OpenIsExclusiveAndPortAvailableSaysSo) {
    PosixCommDevice device(pty.ProgramDir());
    EXPECT_TRUE(device.PortAvailable(PseudoTerminal::kPort));
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(device.PortAvailable(PseudoTerminal::kPort));
    // A second open is refused even within the same device object, and the handle already open
    // stays valid.
    EXPECT_EQ(device.OpenPort(PseudoTerminal::kPort), INVALID_HANDLE_VALUE);
    EXPECT_EQ(device.LastErrorText(), "16=Device or resource busy");
    // Another program holding the lock counts the same.
    PosixCommDevice other(pty.ProgramDir());
    EXPECT_EQ(other.OpenPort(PseudoTerminal::kPort), INVALID_HANDLE_VALUE);

    ASSERT_TRUE(device.CloseHandle(handle));
    EXPECT_TRUE(device.PortAvailable(PseudoTerminal::kPort));
    const CommHandle again = other.OpenPort(PseudoTerminal::kPort);
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    other.CloseHandle(again);
    // The handle was given up above, so closing it a second time fails and changes nothing.
    EXPECT_FALSE(device.CloseHandle(handle));
    EXPECT_EQ(device.LastErrorText(), "9=Bad file descriptor");
}

// A port number that cannot be opened and the error text it must leave.
struct RefusedCase {
    const char* name;
    int port;
    std::string text;
};

class SerialPosixRefusedTest : public SerialPosixDeviceTest,
                               public testing::WithParamInterface<RefusedCase> {};

// Both links are made for all cases, and the parameter picks the port. Ports 0 and 200 have
// neither a link nor a default device, and they report the same text as a dangling link. The plain
// file does exist, so its refusal comes from a terminal request and reads differently.
TEST_P(SerialPosixRefusedTest, AMissingOrRefusedDeviceIsReportedWithItsText) {
    pty.Link(8, "/nonexistent/ttyX");  // the link is there, its device is not
    TempDir::Write(pty.Path("plain-file"), "");
    pty.Link(9, pty.Path("plain-file"));  // a device that is no terminal
    PosixCommDevice device(pty.ProgramDir());
    EXPECT_EQ(device.OpenPort(GetParam().port), INVALID_HANDLE_VALUE);
    EXPECT_EQ(device.LastErrorText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SerialPosixRefusedTest,
    testing::Values(RefusedCase{"DanglingLink", 8, "2=No such file or directory"},
                    RefusedCase{"NotATerminal", 9, "25=Inappropriate ioctl for device"},
                    RefusedCase{"NumberZero", 0, "2=No such file or directory"},
                    RefusedCase{"OutsideTheRanges", 200, "2=No such file or directory"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The system calls of the layer, logged.
struct CallLog {
    std::mutex mutex;
    std::condition_variable polled;
    std::vector<std::string> calls;
    int polls = 0;
    // Atomic because the test sets it and the waiting thread clears it, without the mutex.
    std::atomic<bool> eintrOnce{false};
    void Add(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    // The returned functions keep a pointer to this log, so the log must outlive the device that
    // uses them. The tests declare it first for that reason.
    PosixCalls Calls() {
        PosixCalls logged = RealPosixCalls();
        logged.open = [this](const char* path, int flags) {
            Add("open");
            return RealPosixCalls().open(path, flags);
        };
        logged.close = [this](int fd) {
            Add("close");
            return RealPosixCalls().close(fd);
        };
        logged.flock = [this](int fd, int operation) {
            Add(operation == LOCK_UN ? "unlock" : "lock");
            return RealPosixCalls().flock(fd, operation);
        };
        logged.ioctl = [this](int fd, unsigned long request, void* argument) {
            // Names the requests the tests care about; the rest share the name "ioctl".
            Add(request == TIOCEXCL   ? "TIOCEXCL"
                : request == TIOCNXCL ? "TIOCNXCL"
                : request == TCFLSH   ? "TCFLSH"
                : request == FIONREAD ? "FIONREAD"
                                      : "ioctl");
            return RealPosixCalls().ioctl(fd, request, argument);
        };
        // A poll can be made to be interrupted by a signal.
        logged.poll = [this](pollfd* fds, nfds_t count, int timeoutMs) {
            {
                std::lock_guard lock(mutex);
                ++polls;
            }
            polled.notify_all();
            // The exchange reads and clears the flag in one step, so one poll is interrupted and
            // the next goes to the system.
            if (eintrOnce.exchange(false)) {
                errno = EINTR;
                return -1;
            }
            return RealPosixCalls().poll(fds, count, timeoutMs);
        };
        return logged;
    }
    // Blocks until that many polls have begun since the log was made. The count rises before the
    // real poll is entered.
    void AwaitPolls(int count) {
        std::unique_lock lock(mutex);
        AwaitOrStop(
            polled, lock, [&] { return polls >= count; }, "poll");
    }
    // Hands over the calls noted so far and leaves the list empty, so a later look shows new calls
    // alone.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }
};

TEST_F(SerialPosixDeviceTest, CloseClearsTheExclusiveFlagBeforeClosing) {
    CallLog log;
    PosixCommDevice device(pty.ProgramDir(), log.Calls());
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    std::vector<std::string> opened = log.Take();
    // After any look at the kernel's console list.
    const std::vector<std::string> taken{"open", "lock", "TIOCEXCL"};
    // Looks for the three calls as an unbroken run: the lock comes before the exclusive flag, and
    // nothing may slip in between. Calls before or after the run are allowed.
    EXPECT_NE(std::search(opened.begin(), opened.end(), taken.begin(), taken.end()), opened.end());
    ASSERT_TRUE(device.CloseHandle(handle));
    // The whole list is compared here, so closing may make no other logged call. The flag and the
    // lock need an open descriptor, so both are released before the close.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"TIOCNXCL", "unlock", "close"}));
}

TEST_F(SerialPosixDeviceTest, AnInterruptedPollDoesNotEndTheWait) {
    CallLog log;
    PosixCommDevice device(pty.ProgramDir(), log.Calls());
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    ASSERT_TRUE(device.SetCommState(handle, PseudoTerminal::RawDcb()));
    ASSERT_TRUE(device.SetCommMask(handle, EV_RXCHAR));
    auto stop = device.CreateStopEvent();
    // Set before the wait starts, so that its first poll is the interrupted one.
    log.eintrOnce = true;
    auto waited = WaitAsync(device, handle, *stop);
    // A second poll shows that the wait carried on after EINTR. The byte is sent only then, so it
    // cannot be what ended the first poll.
    log.AwaitPolls(2);  // the interrupted one and the next
    pty.Send("z");
    EXPECT_EQ(waited.get(), std::pair(CommWaitResult::Event, EV_RXCHAR));
    EXPECT_FALSE(log.eintrOnce);
    device.CloseHandle(handle);
}

}  // namespace
