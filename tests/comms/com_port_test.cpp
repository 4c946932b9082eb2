/*
 * Runs a TComPort against the fake device and checks what Open programs, what a failure leaves
 * behind, and how opening, closing and resetting follow one another. Settings are written to the
 * port first and reach the device when Open runs, so a test assigns, opens, and then looks at the
 * recorded DCB, timeouts, queue sizes or call counts. The fixture's handlers write into the shared
 * log, which therefore shows the order of Open and Close. The parameterised tables hold inputs
 * beside expected values.
 */
#include "comms/com_port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "comms/com_port_fixture.h"

namespace {

using Call = FakeCommDevice::Call;
using Entries = std::vector<std::string>;

class ComPortTest : public ComPortFixture {
  protected:
    // Returns the DCB recorded last. A function with a return value cannot use ASSERT, so a
    // missing DCB is noted as a failure and a zeroed one keeps the test running.
    DCB OpenAndGetDcb() {
        port.Open();
        EXPECT_TRUE(device.LastDcb().has_value());
        return device.LastDcb().value_or(DCB{});
    }
};

TEST_F(ComPortTest, TheConstructionValuesGiveThisDcb) {
    DCB expected{};
    expected.DCBlength = 28;
    expected.BaudRate = 19200;
    expected.fBinary = 1;
    expected.fDtrControl = DTR_CONTROL_ENABLE;
    expected.fRtsControl = RTS_CONTROL_DISABLE;  // RTS_Handshake without the RTS/CTS handshake
    // A quarter of the write queue: 2048 / 4 = 512.
    expected.XonLim = 512;
    expected.XoffLim = 1;
    expected.ByteSize = 8;
    expected.XonChar = 17;
    expected.XoffChar = 19;
    EXPECT_EQ(OpenAndGetDcb(), expected);
    EXPECT_EQ(device.QueueSizes(), std::pair(2048u, 2048u));
}

// The first three members are written to the port, the others are what the DCB must then hold. One
// xonXoff value serves for both directions, fOutX and fInX.
struct FlowCase {
    TFlowControl flow;
    bool dtr;
    TRTSType rts;
    uint32_t ctsFlow, dsrFlow, dtrControl, rtsControl, xonXoff;
};

class ComPortFlowTest : public ComPortTest, public testing::WithParamInterface<FlowCase> {};

TEST_P(ComPortFlowTest, HandshakeAndOutputsInTheDcb) {
    const FlowCase& c = GetParam();
    port.FlowControl = c.flow;
    port.EnableDTR = c.dtr;
    port.EnableRTS = c.rts;
    const DCB dcb = OpenAndGetDcb();
    EXPECT_EQ(dcb.fOutxCtsFlow, c.ctsFlow);
    EXPECT_EQ(dcb.fOutxDsrFlow, c.dsrFlow);
    EXPECT_EQ(dcb.fDtrControl, c.dtrControl);
    EXPECT_EQ(dcb.fRtsControl, c.rtsControl);
    EXPECT_EQ(dcb.fOutX, c.xonXoff);
    EXPECT_EQ(dcb.fInX, c.xonXoff);
    // These one-bit flags cannot cancel each other out, so a sum of 0 means that each is 0, DSR
    // sensitivity included when DTR/DSR is in use.
    EXPECT_EQ(dcb.fDsrSensitivity + dcb.fTXContinueOnXoff + dcb.fErrorChar + dcb.fNull +
                  dcb.fAbortOnError + dcb.fParity,
              0u);
}

constexpr uint32_t kDtrOff = DTR_CONTROL_DISABLE, kDtrOn = DTR_CONTROL_ENABLE,
                   kDtrHs = DTR_CONTROL_HANDSHAKE, kRtsOff = RTS_CONTROL_DISABLE,
                   kRtsOn = RTS_CONTROL_ENABLE, kRtsHs = RTS_CONTROL_HANDSHAKE;

// Uses the enumerator values directly as indexes, so both arrays must follow the order of their
// enumerations. Two rows with the same three inputs would get the same name, which GoogleTest
// refuses.
std::string FlowCaseName(const testing::TestParamInfo<FlowCase>& info) {
    static const char* const flows[] = {"None", "RtsCts", "XonXoff", "DtrDsr"};
    static const char* const rts[] = {"RtsHandshake", "RtsOff", "RtsOn"};
    const FlowCase& c = info.param;
    return std::string(flows[c.flow]) + (c.dtr ? "DtrOn" : "DtrOff") + rts[c.rts];
}

// The handshake wins over the separate output setting: with fcRtsCts the RTS control is handshake
// even for RTS_Off, and with fcDtrDsr the DTR control is handshake whether EnableDTR is set or
// not.
INSTANTIATE_TEST_SUITE_P(
    Table, ComPortFlowTest,
    testing::Values(
        // flow, EnableDTR, EnableRTS -> cts, dsr, DTR control, RTS control, XON/XOFF
        FlowCase{fcNone, true, RTS_Handshake, 0, 0, kDtrOn, kRtsOff, 0},
        FlowCase{fcNone, true, RTS_Off, 0, 0, kDtrOn, kRtsOff, 0},
        FlowCase{fcNone, true, RTS_On, 0, 0, kDtrOn, kRtsOn, 0},
        FlowCase{fcNone, false, RTS_Handshake, 0, 0, kDtrOff, kRtsOff, 0},
        FlowCase{fcNone, false, RTS_Off, 0, 0, kDtrOff, kRtsOff, 0},
        FlowCase{fcNone, false, RTS_On, 0, 0, kDtrOff, kRtsOn, 0},
        FlowCase{fcRtsCts, true, RTS_Handshake, 1, 0, kDtrOn, kRtsHs, 0},
        FlowCase{fcRtsCts, false, RTS_Off, 1, 0, kDtrOff, kRtsHs, 0},
        FlowCase{fcRtsCts, true, RTS_On, 1, 0, kDtrOn, kRtsHs, 0},
        FlowCase{fcXonXoff, true, RTS_On, 0, 0, kDtrOn, kRtsOn, 1},
        FlowCase{fcXonXoff, false, RTS_Handshake, 0, 0, kDtrOff, kRtsOff, 1},
        FlowCase{fcDtrDsr, false, RTS_On, 0, 1, kDtrHs, kRtsOn, 0},
        FlowCase{fcDtrDsr, true, RTS_Off, 0, 1, kDtrHs, kRtsOff, 0}),
    FlowCaseName);

TEST_F(ComPortTest, CharacterFormatInTheDcb) {
    port.BaudRate = br56000;
    port.Parity = prEven;
    port.StopBits = sbTwoStopBits;
    port.SetDataBits(7);
    const DCB dcb = OpenAndGetDcb();
    EXPECT_EQ(dcb.BaudRate, 56000u);
    EXPECT_EQ(dcb.Parity, 2);
    EXPECT_EQ(dcb.fParity, 0u);  // parity sent, not checked
    EXPECT_EQ(dcb.StopBits, 2);
    EXPECT_EQ(dcb.ByteSize, 7);
}

struct TimeoutCase {
    TBaudRate rate;
    uint32_t multiplier;
};

class ComPortTimeoutTest : public ComPortTest, public testing::WithParamInterface<TimeoutCase> {};

TEST_P(ComPortTimeoutTest, EveryFieldIsOverwritten) {
    // The sevens differ from every expected value, so a field that Open merely carried over from
    // the device would show.
    device.SetDeviceTimeouts({7, 7, 7, 7, 7});
    port.BaudRate = GetParam().rate;
    port.Open();
    ASSERT_TRUE(device.LastTimeouts().has_value());
    // MAXDWORD with two zeros makes a read return at once with what is buffered. The last two are
    // the write limit, milliseconds per byte plus a constant: 10 bytes at 110 baud get 10 * 88 +
    // 100 = 980 ms.
    EXPECT_EQ(*device.LastTimeouts(), (COMMTIMEOUTS{MAXDWORD, 0, 0, GetParam().multiplier, 100}));
}

std::string TimeoutCaseName(const testing::TestParamInfo<TimeoutCase>& info) {
    static const int bauds[] = {110,   300,   600,   1200,  2400,  4800,  9600,
                                14400, 19200, 38400, 56000, 57600, 115200};
    return "Baud" + std::to_string(bauds[info.param.rate]);
}

// The multipliers fit 9600 / baud + 1 in whole numbers: 110 gives 87 + 1 = 88, 9600 gives 1 + 1 =
// 2, and from 14400 up the quotient is 0 and 1 remains.
INSTANTIATE_TEST_SUITE_P(Rates, ComPortTimeoutTest,
                         testing::Values(TimeoutCase{br110, 88}, TimeoutCase{br300, 33},
                                         TimeoutCase{br600, 17}, TimeoutCase{br4800, 3},
                                         TimeoutCase{br9600, 2}, TimeoutCase{br14400, 1},
                                         TimeoutCase{br19200, 1}, TimeoutCase{br115200, 1}),
                         TimeoutCaseName);

TEST_F(ComPortTest, BaudRateValueOfEveryRateAndBeyond) {
    const uint32_t values[] = {110,   300,   600,   1200,  2400,  4800,  9600,
                               14400, 19200, 38400, 56000, 57600, 115200};
    // Walks the enumeration as integers and indexes with them, which needs br110 to be 0 and the
    // rates to be consecutive up to 12.
    for (int rate = br110; rate <= br115200; ++rate) {
        port.BaudRate = static_cast<TBaudRate>(rate);
        EXPECT_EQ(port.BaudRateValue(), values[rate]) << rate;
    }
    port.BaudRate = static_cast<TBaudRate>(13);
    EXPECT_EQ(port.BaudRateValue(), 115200u);
}

TEST_F(ComPortTest, SetDataBitsKeepsFiveToEight) {
    // Too small a value becomes 5 and too large a one 8; the pairs cover both ends of uint8_t and
    // the neighbours 4 and 9.
    const std::pair<uint8_t, uint8_t> cases[] = {{4, 5}, {9, 8}, {0, 5}, {255, 8},
                                                 {6, 6}, {5, 5}, {8, 8}, {7, 7}};
    for (const auto& [written, stored] : cases) {
        port.SetDataBits(written);
        EXPECT_EQ(port.DataBits(), stored) << int(written);
    }
}

// A range error leaves before the line is programmed, and the port is not left held.
TEST_F(ComPortTest, WriteBufSizeRangeChecks) {
    // 262143 / 4 is 65535 after rounding down, the largest value the 16-bit XonLim can take. One
    // byte more gives 65536, which no longer fits.
    port.WriteBufSize = 262143;
    EXPECT_EQ(OpenAndGetDcb().XonLim, 65535);
    port.Close();

    port.WriteBufSize = 262144;
    // Taken before the failing Open, since the successful one above has already counted.
    const int states = device.Count(Call::SetCommState);
    EXPECT_THROW(port.Open(), std::range_error);
    EXPECT_EQ(device.Count(Call::SetCommState), states);
    EXPECT_FALSE(port.Connected());
    EXPECT_FALSE(device.IsOpen(1));

    // The value has to be -4 or lower: -1 / 4 rounds to 0 and would pass this check.
    port.WriteBufSize = -4;  // a negative quarter does not fit either
    EXPECT_THROW(port.Open(), std::range_error);
    EXPECT_EQ(device.Count(Call::SetCommState), states);
}

// A negative queue size passes the first check and stops before SetupComm.
TEST_F(ComPortTest, NegativeQueueSizesRaiseBeforeSetupComm) {
    // With -1 as the write queue the quarter is -1 / 4 = 0, so XonLim still fits; the size itself
    // is what fails later.
    for (auto [write, read] : {std::pair(-1, 2048), std::pair(2048, -1)}) {
        SCOPED_TRACE(testing::Message() << "write queue " << write << ", read queue " << read);
        port.WriteBufSize = write;
        port.ReadBufSize = read;
        const int timeouts = device.Count(Call::SetCommTimeouts);
        EXPECT_THROW(port.Open(), std::range_error);
        // One more SetCommTimeouts in each round shows that Open got as far as the timeouts before
        // it raised.
        EXPECT_EQ(device.Count(Call::SetCommTimeouts), timeouts + 1);
        EXPECT_EQ(device.Count(Call::SetupComm), 0);
        EXPECT_FALSE(device.IsOpen(1));
    }
    EXPECT_TRUE(log.empty());
}

struct MessageCase {
    const char* name;
    Call failing;
    int error;
    bool handleError;  // EComHandle rather than EComState
    std::string message;
};

class ComPortMessageTest : public ComPortTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(ComPortMessageTest, GermanMessageWithTheErrorText) {
    const MessageCase& c = GetParam();
    device.Fail(c.failing, c.error);
    std::string message;
    bool handleError = false;
    try {
        if (c.failing == Call::ReadFile) {
            char buffer[4];
            // No Open comes before this Read, so the error must be raised by a closed port too.
            port.Read(buffer, 4);
        } else {
            port.Open();
        }
    } catch (const EComHandle& e) {
        handleError = true;
        message = e.what();
    } catch (const EComState& e) {
        message = e.what();
    }
    // If nothing was thrown, the message is still empty and the test fails here.
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(handleError, c.handleError);
    if (c.failing != Call::ReadFile) {
        // The failed Open leaves nothing held and raises no OnOpen.
        EXPECT_FALSE(port.Connected());
        EXPECT_FALSE(device.IsOpen(1));
        EXPECT_TRUE(log.empty());
    }
}

// The number in each text is the injected errno value, and the words after it are the C library's
// text for it.
INSTANTIATE_TEST_SUITE_P(
    Calls, ComPortMessageTest,
    testing::Values(
        MessageCase{"Open", Call::OpenPort, ENOENT, true,
                    "Schnittstelle kann nicht geöffnet werden: \\\\.\\COM1 "
                    "Error=2=No such file or directory"},
        MessageCase{"SetCommState", Call::SetCommState, EIO, false,
                    "Fehler bei setzen des Com Status: 5=Input/output error"},
        MessageCase{"GetCommTimeouts", Call::GetCommTimeouts, EINVAL, false,
                    "Fehler bei lesen des Com Timeout: 22=Invalid argument"},
        MessageCase{"SetCommTimeouts", Call::SetCommTimeouts, ENOTTY, false,
                    "Fehler bei setzen des Com Timeout: 25=Inappropriate ioctl for device"},
        MessageCase{"SetupComm", Call::SetupComm, ENOMEM, false,
                    "Fehler bei Einstellen der Com Schnittstelle: 12=Cannot allocate memory"},
        MessageCase{"Read", Call::ReadFile, EBADF, false,
                    "Fehler bei lesen aus Com Schnittstelle: 9=Bad file descriptor"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ComPortTest, OpenOnPortZeroNamesNoDevice) {
    port.Port = 0;
    try {
        port.Open();
        FAIL() << "opened port 0";
    } catch (const EComHandle& e) {
        EXPECT_STREQ(e.what(),
                     "Schnittstelle kann nicht geöffnet werden: \\\\.\\COM0 Error=2=No such file "
                     "or directory");
    }
}

TEST_F(ComPortTest, PortValid) {
    EXPECT_FALSE(port.PortValid(0));
    EXPECT_FALSE(port.PortValid(256));
    EXPECT_FALSE(port.PortValid(-5));
    // Checked before the valid numbers below, because those do probe the device.
    EXPECT_EQ(device.Count(Call::PortAvailable), 0);  // no probe for those
    EXPECT_TRUE(port.PortValid(255));
    EXPECT_TRUE(port.PortValid(1));
    device.SetPortBusy(2);
    EXPECT_FALSE(port.PortValid(2));  // held by another program
    port.Open();
    EXPECT_FALSE(port.PortValid(1));  // held by this very component
    port.Close();
    EXPECT_TRUE(port.PortValid(1));
}

TEST_F(ComPortTest, OpenOnAnOpenPortClosesFirstAndCloseOnAClosedPortDoesNothing) {
    port.Close();
    EXPECT_TRUE(log.empty());
    port.Open();
    // Kept because the second Open must produce a different handle and not go on with the old
    // connection.
    const CommHandle first = port.Handle();
    port.Open();
    EXPECT_EQ(log, (Entries{"Open", "Close", "Open"}));
    EXPECT_NE(port.Handle(), first);
    EXPECT_TRUE(port.Connected());
    // Only the reopening has closed a handle so far; the Close on the closed port at the start did
    // not count.
    EXPECT_EQ(device.Count(Call::CloseHandle), 1);
    port.Close();
    port.Close();
    EXPECT_EQ(log, (Entries{"Open", "Close", "Open", "Close"}));
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Handle(), INVALID_HANDLE_VALUE);
}

TEST_F(ComPortTest, AFailingReopenStillClosesTheOldConnection) {
    port.Open();
    // Armed after the first Open, so it strikes the second one, which by then has already closed
    // the old connection.
    device.Fail(Call::SetCommState, EIO);
    EXPECT_THROW(port.Open(), EComState);
    EXPECT_EQ(log, (Entries{"Open", "Close"}));
    EXPECT_FALSE(port.Connected());
    EXPECT_FALSE(device.IsOpen(1));
    port.Close();  // nothing more
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ComPortTest, CreateResetsTheConstructionValuesAndKeepsFlowControlAndHandlers) {
    // Each setting is first moved away from its construction value, so a field that Create forgets
    // to reset is caught.
    port.BaudRate = br300;
    port.Port = 4;
    port.Parity = prMark;
    port.StopBits = sbOne5StopBits;
    port.FlowControl = fcRtsCts;
    port.SetDataBits(6);
    port.Events = EventBit(evCTS);
    port.EnableDTR = false;
    port.EnableRTS = RTS_On;
    port.WriteBufSize = 50;
    port.ReadBufSize = 100;
    port.Create();
    EXPECT_EQ(port.BaudRate, br19200);
    EXPECT_EQ(port.Port, 1);
    EXPECT_EQ(port.Parity, prNone);
    EXPECT_EQ(port.StopBits, sbOneStopBit);
    EXPECT_EQ(port.DataBits(), 8);
    EXPECT_EQ(port.Events, 511);
    EXPECT_TRUE(port.EnableDTR);
    EXPECT_EQ(port.EnableRTS, RTS_Handshake);
    EXPECT_EQ(port.WriteBufSize, 2048);
    EXPECT_EQ(port.ReadBufSize, 2048);
    EXPECT_EQ(port.FlowControl, fcRtsCts);
    ASSERT_TRUE(port.OnOpen);
    // The log entry proves that the kept OnOpen is still the fixture's handler and not merely
    // non-empty.
    port.Open();
    EXPECT_EQ(log, (Entries{"Open"}));
}

// Run on an open port, the reset would otherwise lose the handle and the running thread.
TEST_F(ComPortTest, CreateOnAnOpenPortClosesItFirst) {
    port.Open();
    port.Create();
    EXPECT_FALSE(port.Connected());
    EXPECT_FALSE(device.IsOpen(1));
    EXPECT_EQ(log, (Entries{"Open", "Close"}));
}

TEST_F(ComPortTest, ReadCopiesWhatIsBufferedAtMostCount) {
    port.Open();
    device.Receive("hello");
    char buffer[8] = {};
    // Three of the five bytes go out and "lo" stays buffered for the next call; once the queue is
    // empty, Read returns 0 instead of waiting.
    EXPECT_EQ(port.Read(buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "hel");
    EXPECT_EQ(port.Read(buffer, 8), 2);
    EXPECT_EQ(port.Read(buffer, 8), 0);
    EXPECT_EQ(port.Read(buffer, 0), 0);
    EXPECT_THROW(port.Read(buffer, -1), std::range_error);
}

TEST_F(ComPortTest, EachOpenStartsAThreadAtRaisedPriorityAndTheDestructorCloses) {
    // Declared outside the block because the handler writes to it while other is being destroyed.
    bool closed = false;
    {
        TComPort other{ComPortServices{device, handOver, reporter, priority}};
        other.Port = 3;
        other.OnClose = [&](TComPort*) { closed = true; };
        other.Open();
        // Waits until the new thread has begun its first wait; its priority is expected to be
        // raised by then, so the count can be compared.
        device.AwaitWaitsBegun(1);
        EXPECT_EQ(priority.raises, 1);
        EXPECT_TRUE(device.IsOpen(3));
    }
    EXPECT_TRUE(closed);
    EXPECT_FALSE(device.IsOpen(3));
}

}  // namespace
