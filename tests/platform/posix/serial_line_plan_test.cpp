/*
 * Checks how PlanLine turns a Windows-style DCB into the termios flags, speed and modem line
 * settings of a LinePlan. No port is opened: each test builds a DCB, calls PlanLine and compares
 * the resulting fields. Character formats and handshakes are tables of cases, while rejected
 * values and speeds have tests of their own.
 */
#include "platform/posix/line_plan.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

// Fields not set here stay zero, which leaves handshakes and parity checking off; the flow test
// switches on what it needs afterwards.
DCB Dcb(uint32_t baud, uint8_t bits, uint8_t parity, uint8_t stopBits) {
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = baud;
    dcb.fBinary = 1;
    dcb.ByteSize = bits;
    dcb.Parity = parity;
    dcb.StopBits = stopBits;
    dcb.XonChar = 17;
    dcb.XoffChar = 19;
    return dcb;
}

// Parity counts 0 none, 1 odd, 2 even, 3 mark, 4 space. Stop bits count 0 for one, 1 for one and a
// half, 2 for two; termios has a single flag for more than one, so 1 and 2 both expect CSTOPB.
struct FormatCase {
    uint8_t bits, parity, stopBits;
    tcflag_t expected;  // of CSIZE | PARENB | PARODD | CMSPAR | CSTOPB
};

class SerialLinePlanFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(SerialLinePlanFormatTest, CharacterFormat) {
    const FormatCase& c = GetParam();
    LinePlan plan;
    ASSERT_TRUE(PlanLine(Dcb(19200, c.bits, c.parity, c.stopBits), plan));
    // CMSPAR makes the parity bit constant: with PARODD it is mark, without it space. So parity 3
    // expects all three parity flags and parity 4 lacks PARODD.
    EXPECT_EQ(plan.cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.expected);
    // Raw, receiving, and deaf to the carrier line whatever the format.
    EXPECT_EQ(plan.cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
    // No echo, line editing or signal characters, and no translation of output, so binary data
    // passes unchanged.
    EXPECT_EQ(plan.lflag, 0u);
    EXPECT_EQ(plan.oflag, 0u);
    EXPECT_EQ(plan.iflag & INPCK, 0u);  // fParity 0: parity is sent, not checked
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SerialLinePlanFormatTest,
    testing::Values(FormatCase{8, 0, 0, CS8}, FormatCase{7, 1, 0, CS7 | PARENB | PARODD},
                    FormatCase{6, 2, 0, CS6 | PARENB},
                    FormatCase{5, 3, 1, CS5 | PARENB | PARODD | CMSPAR | CSTOPB},
                    FormatCase{8, 4, 2, CS8 | PARENB | CMSPAR | CSTOPB}),
    [](const auto& tp) {
        const FormatCase& c = tp.param;
        // Test names must be unique and may hold only letters, digits and underscores; {5, 3, 1}
        // becomes Bits5Parity3Stop1.
        return "Bits" + std::to_string(c.bits) + "Parity" + std::to_string(c.parity) + "Stop" +
               std::to_string(c.stopBits);
    });

TEST(SerialLinePlanTest, RejectsValuesNoLineCanTake) {
    LinePlan plan;
    // Each call breaks one rule and keeps the others: data bits run from 5 to 8, parity from 0 to
    // 4, stop bits from 0 to 2, and the speed must not be zero.
    EXPECT_FALSE(PlanLine(Dcb(19200, 4, 0, 0), plan));
    EXPECT_FALSE(PlanLine(Dcb(19200, 9, 0, 0), plan));
    EXPECT_FALSE(PlanLine(Dcb(19200, 8, 5, 0), plan));
    EXPECT_FALSE(PlanLine(Dcb(19200, 8, 0, 3), plan));
    EXPECT_FALSE(PlanLine(Dcb(0, 8, 0, 0), plan));
}

TEST(SerialLinePlanTest, SpeedsWithoutAClassicConstantGoByNumber) {
    const std::pair<uint32_t, speed_t> classic[] = {
        {110, B110},     {300, B300},     {600, B600},      {1200, B1200},
        {2400, B2400},   {4800, B4800},   {9600, B9600},    {19200, B19200},
        {38400, B38400}, {57600, B57600}, {115200, B115200}};
    for (const auto& [bps, code] : classic) {
        SCOPED_TRACE(bps);
        LinePlan plan;
        ASSERT_TRUE(PlanLine(Dcb(bps, 8, 0, 0), plan));
        // The B constant is a code for termios and need not equal the speed, so the plan carries
        // both.
        EXPECT_EQ(plan.speedCode, code) << bps;
        EXPECT_EQ(plan.speed, bps);
    }
    for (uint32_t bps : {14400u, 56000u}) {
        SCOPED_TRACE(bps);
        LinePlan plan;
        ASSERT_TRUE(PlanLine(Dcb(bps, 8, 0, 0), plan));
        // Zero says that there is no B constant and that the plain number in speed has to be used.
        EXPECT_EQ(plan.speedCode, 0u) << bps;
        EXPECT_EQ(plan.speed, bps);
    }
}

struct FlowCase {
    const char* name;
    uint32_t ctsFlow, dtrControl, rtsControl, outX, inX;
    bool crtscts;
    tcflag_t xonXoff;
    // The TIOCM_ bits to raise and to lower. In each case DTR and RTS both appear, each in exactly
    // one of the two, so neither line is left as it was found.
    int modemOn, modemOff;
};

class SerialLinePlanFlowTest : public testing::TestWithParam<FlowCase> {};

TEST_P(SerialLinePlanFlowTest, HandshakeAndModemOutputs) {
    const FlowCase& c = GetParam();
    DCB dcb = Dcb(19200, 8, 0, 0);
    dcb.fOutxCtsFlow = c.ctsFlow;
    dcb.fDtrControl = c.dtrControl;
    dcb.fRtsControl = c.rtsControl;
    dcb.fOutX = c.outX;
    dcb.fInX = c.inX;
    LinePlan plan;
    ASSERT_TRUE(PlanLine(dcb, plan));
    // CRTSCTS covers both directions; the RtsCts case asks for CTS on output together with RTS
    // handshake on input, and still expects RTS to be raised at the start.
    EXPECT_EQ((plan.cflag & CRTSCTS) != 0, c.crtscts);
    // IXON obeys stop characters from the far end and IXOFF sends them to it; the cases switch
    // both on or both off.
    EXPECT_EQ(plan.iflag & (IXON | IXOFF), c.xonXoff);
    EXPECT_EQ(plan.modemOn, c.modemOn);
    EXPECT_EQ(plan.modemOff, c.modemOff);
    // The characters come from the XonChar and XoffChar set in Dcb and are expected even where
    // XON/XOFF is off.
    EXPECT_EQ(plan.vstart, 17);
    EXPECT_EQ(plan.vstop, 19);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, SerialLinePlanFlowTest,
    testing::Values(FlowCase{"AllOff", 0, DTR_CONTROL_DISABLE, RTS_CONTROL_DISABLE, 0, 0, false, 0,
                             0, TIOCM_DTR | TIOCM_RTS},
                    FlowCase{"DtrOnRtsOn", 0, DTR_CONTROL_ENABLE, RTS_CONTROL_ENABLE, 0, 0, false,
                             0, TIOCM_DTR | TIOCM_RTS, 0},
                    FlowCase{"RtsCts", 1, DTR_CONTROL_DISABLE, RTS_CONTROL_HANDSHAKE, 0, 0, true, 0,
                             TIOCM_RTS, TIOCM_DTR},
                    // No DTR/DSR handshake on Linux: DTR is simply on.
                    FlowCase{"DtrDsr", 0, DTR_CONTROL_HANDSHAKE, RTS_CONTROL_DISABLE, 0, 0, false,
                             0, TIOCM_DTR, TIOCM_RTS},
                    FlowCase{"XonXoff", 0, DTR_CONTROL_ENABLE, RTS_CONTROL_DISABLE, 1, 1, false,
                             IXON | IXOFF, TIOCM_DTR, TIOCM_RTS}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
