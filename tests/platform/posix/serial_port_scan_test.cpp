/*
 * Checks which port numbers a scan reports as available, and the two parsers that tell who holds a
 * device. The scan tests run PosixCommDevice against the folders and calls of a FakeSerialMachine,
 * so device nodes, links and lock files are laid out first and the scan reads them afterwards. A
 * port drops out when its node is missing, when a lock file names a running process or when the
 * kernel's lock table lists its node. The parser tests work on plain strings.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/posix/fake_serial_machine.h"
#include "platform/posix/port_holders.h"
#include "platform/posix/posix_comm_device.h"

namespace {

namespace fs = std::filesystem;

class SerialPortScanTest : public testing::Test, protected FakeSerialMachine {
  protected:
    void SetUp() override { ASSERT_TRUE(pty.Valid()); }
    // Builds a new device for each scan, so the result depends on what the test has laid out by
    // then and not on an earlier scan.
    std::vector<int> Available() {
        return PosixCommDevice(pty.ProgramDir(), Calls(), Places()).AvailablePorts();
    }
};

TEST_F(SerialPortScanTest, ListsTheConsolePortAndTheLinkOpeningNoDevice) {
    EXPECT_EQ(Available(), (std::vector<int>{1, PseudoTerminal::kPort}));
    EXPECT_EQ(OpenedDevices(), std::vector<std::string>{});
    EXPECT_FALSE(opened.empty());  // the count sees what the scan reads
    EXPECT_EQ(Ioctls(), 0);
}

TEST_F(SerialPortScanTest, UsbAndAcmAdaptersCountWhenThereAndTheirNodeExists) {
    Terminal("ttyUSB0");
    Terminal("ttyACM2");
    Terminal("ttyUSB1");
    fs::remove(tree.Path("dev/ttyUSB1"));  // the kernel has it, this /dev does not
    // Port 67 is ttyACM2: the ACM range starts at 65, and 65 + 2 = 67. Port 34, ttyUSB1, is left
    // out because its node was removed.
    EXPECT_EQ(Available(), (std::vector<int>{1, PseudoTerminal::kPort, 33, 67}));
}

TEST_F(SerialPortScanTest, APortsEntryTakesThePlaceOfItsNumbersDeviceAndCountsWhenItsTargetIs) {
    // A dangling link does not fall back to the default device, so port 1 vanishes from the list
    // although ttyS0 is still there.
    pty.Link(1, pty.Path("no-such-device"));  // hides ttyS0
    pty.Link(200, tree.Path("dev/ttyS0"));    // beyond the default ranges
    pty.Link(201, tree.Path("dev/ttyS1"));    // the user's choice: no UART check
    EXPECT_EQ(Available(), (std::vector<int>{PseudoTerminal::kPort, 200, 201}));
}

// One lock file and whether ttyUSB0, port 33, is still listed with that file in place.
struct LockCase {
    const char* name;
    std::string folder;  // of the tree
    std::string file;
    std::string content;  // "<self>": this process, which runs
    bool listed;
};

class SerialPortLockFileTest : public SerialPortScanTest,
                               public testing::WithParamInterface<LockCase> {};

TEST_P(SerialPortLockFileTest, ALockFileOfARunningProcessHoldsItsDevice) {
    Terminal("ttyUSB0");
    const LockCase& c = GetParam();
    std::string content = c.content;
    if (content == "<self>") {
        // The process number is known at run time only, hence the placeholder in the table. The
        // leading blanks check that a padded number is read too.
        content = "      " + std::to_string(getpid()) + "\n";
    }
    TempDir::Write(tree.Path(c.folder + "/" + c.file), content);
    const std::vector<int> ports = Available();
    EXPECT_EQ(std::find(ports.begin(), ports.end(), 33) != ports.end(), c.listed);
    // Port 1 must stay listed in all cases: a lock on one device may not hide another.
    EXPECT_EQ(std::find(ports.begin(), ports.end(), 1) != ports.end(), true);
}

// 2147483646 lies far above the highest process number Linux gives out, so that lock belongs to no
// running process and is ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, SerialPortLockFileTest,
    testing::Values(LockCase{"RunLock", "run/lock", "LCK..ttyUSB0", "<self>", false},
                    LockCase{"VarLock", "var/lock", "LCK..ttyUSB0", "<self>", false},
                    LockCase{"EndedProcess", "run/lock", "LCK..ttyUSB0", "2147483646\n", true},
                    LockCase{"NoNumber", "run/lock", "LCK..ttyUSB0", "garbage\n", true},
                    LockCase{"Empty", "run/lock", "LCK..ttyUSB0", "", true},
                    LockCase{"OtherDevice", "run/lock", "LCK..ttyUSB1", "<self>", true},
                    LockCase{"NoLockName", "run/lock", "ttyUSB0.pid", "<self>", true}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A lock file that is a pipe would make a reader wait forever; it is not read at all.
TEST_F(SerialPortScanTest, ALockFileThatIsNoPlainFileIsNotRead) {
    Terminal("ttyUSB0");
    ASSERT_EQ(mkfifo(tree.Path("run/lock/LCK..ttyUSB0").c_str(), 0600), 0);
    EXPECT_EQ(Available(), (std::vector<int>{1, PseudoTerminal::kPort, 33}));
}

// Another program's flock on the terminal, and this layer's own open port, as the kernel lists
// them.
TEST_F(SerialPortScanTest, ATerminalLockedByAnyProgramIsHeld) {
    // The locks taken below are real ones, so the scan has to read the real kernel table.
    locksFile = "/proc/locks";
    const std::string far = fs::read_symlink(pty.Path("ports/COM7"));
    {
        // The flock lives as long as this open descriptor. Closing it at the end of the block
        // frees the terminal, which the device below relies on.
        const int held = ::open(far.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(Available(), (std::vector<int>{1}));
        ::close(held);
    }
    PosixCommDevice device(pty.ProgramDir(), Calls(), Places());
    EXPECT_TRUE(device.PortAvailable(PseudoTerminal::kPort));
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(device.PortAvailable(PseudoTerminal::kPort));
    device.CloseHandle(handle);
    EXPECT_TRUE(device.PortAvailable(PseudoTerminal::kPort));
}

// Major and minor numbers are hexadecimal and the inode is decimal: "103:05:9" is major 0x103,
// minor 5, inode 9. The "->" line is a process still waiting for a lock, not a holder, so its node
// 777 is left out, as are the lease and the unreadable line.
TEST(PortHoldersTest, TheKernelsLockTableNamesTheLockedNodes) {
    const std::string table =
        "1: FLOCK  ADVISORY  WRITE 8384 fe:00:10953025 0 EOF\n"
        "1: -> FLOCK  ADVISORY  WRITE 8390 fe:00:777 0 EOF\n"
        "2: POSIX  ADVISORY  WRITE 912 00:1a:42 0 EOF\n"
        "3: OFDLCK ADVISORY  READ  -1 103:05:9 0 EOF\n"
        "4: LEASE  BREAKING  READ  77 zz:00:1\n"
        "garbage\n";
    using Node = std::pair<uint64_t, uint64_t>;
    EXPECT_EQ(LockedNodes(table),
              (std::set<Node>{
                  {makedev(0xfe, 0), 10953025}, {makedev(0, 0x1a), 42}, {makedev(0x103, 5), 9}}));
}

// Zero means that no process is named. A sign, a letter among the digits, an empty first line or a
// number too large all lead to it, while leading blanks, a carriage return and further lines do no
// harm.
TEST(PortHoldersTest, ALockFileNamesItsProcessOnItsFirstLine) {
    const std::pair<const char*, pid_t> cases[] = {
        {"      4711\n", 4711},
        {"4711", 4711},
        {"4711\r\nminicom root\n", 4711},
        {"0\n", 0},
        {"-5\n", 0},
        {"47x11\n", 0},
        {"\n4711\n", 0},
        {"", 0},
        {"99999999999999999999\n", 0},
    };
    for (const auto& [content, pid] : cases) {
        EXPECT_EQ(LockFileProcess(content), pid) << '"' << content << '"';
    }
}

}  // namespace
