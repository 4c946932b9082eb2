/*
 * Checks BuildPortList, which asks the port about the numbers 1 to 255, keeps those it can open as
 * COM names, and picks the row of the wanted number. The first tests use the fake device, where
 * ports are marked missing or busy; the last one uses the real Linux device layer on
 * pseudo-terminals.
 */
#include "comms/port_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include "comms/com_port_fixture.h"
#include "platform/posix/posix_comm_device.h"
#include "platform/posix/pseudo_terminal.h"

namespace {

using PortListTest = ComPortFixture;

TEST_F(PortListTest, EveryOpenablePortInAscendingOrderWithoutBlanksOrZeros) {
    const PortList list = BuildPortList(port, 12);
    ASSERT_EQ(list.rows.size(), 255u);
    EXPECT_EQ(list.rows.front(), "COM1");
    EXPECT_EQ(list.rows[11], "COM12");
    EXPECT_EQ(list.rows.back(), "COM255");
    // Rows count from 0, so COM12 is row 11, and NumberAt turns the row back into 12.
    EXPECT_EQ(list.selected, 11);
    EXPECT_EQ(list.NumberAt(11, 0), 12);
}

TEST_F(PortListTest, MissingBusyAndOwnOpenPortsAreLeftOutAndTheFirstRowStandsIn) {
    // Leaves COM3 to COM6; then 4 is busy and 5 is open in this component, so 3 and 6 remain. The
    // wanted 5 is not listed, which selects row 0.
    for (int n = 1; n <= 255; ++n) {
        device.SetPortMissing(n, n < 3 || n > 6);
    }
    device.SetPortBusy(4);
    port.Port = 5;
    port.Open();
    const PortList list = BuildPortList(port, 5);
    EXPECT_EQ(list.rows, (std::vector<std::string>{"COM3", "COM6"}));
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(list.NumberAt(1, 9), 6);
    EXPECT_EQ(list.NumberAt(-1, 9), 9);  // no row selected: the caller's number stays
    port.Close();
}

TEST_F(PortListTest, NoPortGivesAnEmptyListWithNothingSelected) {
    for (int n = 1; n <= 255; ++n) {
        device.SetPortMissing(n);
    }
    const PortList list = BuildPortList(port, 1);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.selected, -1);
}

// The real device layer on pseudo-terminals behind ports/ links. Every number that would
// otherwise name a machine's serial device gets a link, most of them to nothing, so the probe
// never reaches a real port.
TEST(PortListOnPseudoTerminalsTest, ListsTheTerminalsThatCanBeLocked) {
    PseudoTerminal com7;
    ASSERT_TRUE(com7.Valid());
    const int master2 = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master2, 0);
    // The other end of a pseudo-terminal can be opened only after grantpt and unlockpt.
    ASSERT_EQ(grantpt(master2), 0);
    ASSERT_EQ(unlockpt(master2), 0);
    const int master9 = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master9, 0);
    ASSERT_EQ(grantpt(master9), 0);
    ASSERT_EQ(unlockpt(master9), 0);
    for (int n = 1; n <= 96; ++n) {
        if (n == 2) {
            // ptsname returns a static buffer, so each result is used at once.
            com7.Link(n, ptsname(master2));
        } else if (n == 9) {
            com7.Link(n, ptsname(master9));
        } else if (n != PseudoTerminal::kPort) {
            com7.Link(n, com7.Path("no-such-device"));
        }
    }
    // COM9 is held by another program.
    const int held = ::open(ptsname(master9), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(held, 0);
    // The lock keeps COM9 out of the list although its terminal exists and could be opened.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    PosixCommDevice device(com7.ProgramDir());
    HandOver handOver;
    FakeErrorReporter reporter;
    FakeThreadPriority priority;
    TComPort port({device, handOver, reporter, priority});
    const PortList list = BuildPortList(port, 7);
    EXPECT_EQ(list.rows, (std::vector<std::string>{"COM2", "COM7"}));
    EXPECT_EQ(list.selected, 1);

    ::close(held);
    ::close(master9);
    ::close(master2);
}

}  // namespace
