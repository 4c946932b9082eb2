// The device the kernel uses as its console is never opened nor offered, whichever way a port
// leads to it. Only ports/ links into a tree of our own are used: a default port number would
// name the machine's real console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/fake_serial_machine.h"
#include "platform/posix/posix_comm_device.h"

namespace {

class RecordingLog : public EventLog {
  public:
    void Write(LogSeverity /*severity*/, const std::string& text) override {
        lines.push_back(text);
    }
    std::vector<std::string> lines;
};

struct ConsoleCase {
    const char* name;
    const char* active;  // the kernel's console list; null: none readable
    bool refused;        // COM9, a link to the tree's ttyS0
};

class SerialConsoleGuardTest : public testing::TestWithParam<ConsoleCase>,
                               protected FakeSerialMachine {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Valid());
        pty.Link(9, tree.Path("dev/ttyS0"));
        if (GetParam().active != nullptr) {
            std::filesystem::create_directories(tree.Path("sys/class/tty/console"));
            TempDir::Write(tree.Path("sys/class/tty/console/active"), GetParam().active);
        }
    }
    RecordingLog log;
};

TEST_P(SerialConsoleGuardTest, APortLeadingToTheConsoleFailsAsAMissingOneAndIsNotListed) {
    PosixCommDevice device(pty.ProgramDir(), Calls(), Places(), nullptr, &log);
    const std::vector<int> listed = device.AvailablePorts();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), 9) == listed.end(), GetParam().refused);
    ForgetCalls();

    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(device.OpenPort(9), INVALID_HANDLE_VALUE);
        // Refused before any open; otherwise the plain file is opened and is no terminal.
        EXPECT_EQ(device.GetLastError(), GetParam().refused ? ENOENT : ENOTTY);
    }
    EXPECT_EQ(OpenedDevices().empty(), GetParam().refused);
    if (GetParam().refused) {
        EXPECT_EQ(device.LastErrorText(), "2=No such file or directory");
        ASSERT_EQ(log.lines.size(), 1u);  // once
        EXPECT_EQ(log.lines[0], "COM9 (" + pty.ProgramDir() +
                                    "ports/COM9) ist die Konsole des Systems und wird nicht "
                                    "geöffnet");
    } else {
        EXPECT_TRUE(log.lines.empty());
    }

    // The pseudo-terminal is no console and opens.
    const CommHandle handle = device.OpenPort(PseudoTerminal::kPort);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << device.LastErrorText();
    device.CloseHandle(handle);
}

INSTANTIATE_TEST_SUITE_P(
    ConsoleLists, SerialConsoleGuardTest,
    testing::Values(ConsoleCase{"SerialConsole", "ttyS0\n", true},
                    ConsoleCase{"VirtualAndSerialConsole", "tty0 ttyS0\n", true},
                    ConsoleCase{"OtherConsole", "tty0 ttyS1\n", false},
                    ConsoleCase{"NoConsoleList", nullptr, false}),
    [](const testing::TestParamInfo<ConsoleCase>& param) { return std::string(param.param.name); });

TEST(SerialConsoleDeviceTest, AnotherNodeOfTheConsolesDeviceIsTheConsole) {
    FakeSerialMachine machine;
    ASSERT_TRUE(machine.pty.Valid());
    // The kernel calls the pseudo-terminal its console under a name of its own.
    std::filesystem::create_symlink(machine.pty.FarPath(), machine.tree.Path("dev/ttyS5"));
    std::filesystem::create_directories(machine.tree.Path("sys/class/tty/console"));
    TempDir::Write(machine.tree.Path("sys/class/tty/console/active"), "ttyS5\n");
    PosixCommDevice device(machine.pty.ProgramDir(), machine.Calls(), machine.Places());
    EXPECT_EQ(device.OpenPort(PseudoTerminal::kPort), INVALID_HANDLE_VALUE);
    EXPECT_EQ(device.GetLastError(), ENOENT);
    EXPECT_FALSE(device.PortAvailable(PseudoTerminal::kPort));
}

}  // namespace
