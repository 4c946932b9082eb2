#include <gtest/gtest.h>

#include "main/fake_services.h"
#include "main/fake_settings_dialogs.h"
#include "platform/posix/fake_serial_machine.h"
#include "platform/posix/posix_comm_device.h"

namespace {

// The interface dialog on the real device layer of a machine with the console on ttyS0, a
// pseudo-terminal linked as COM7 and no USB adapter; the program uses COM7.
class InterfaceDialogPosixTest : public testing::Test,
                                 protected FakeServices,
                                 protected FakeSerialMachine {
  protected:
    InterfaceDialogPosixTest() {
        form.Ini.SetFileName("/opt/vardel/Vardel.ini");
        form.ComPort1.Port = PseudoTerminal::kPort;
    }
    void SetUp() override { ASSERT_TRUE(pty.Valid()); }
    MainFormServices WithDialogs() {
        MainFormServices s = Services(device);
        s.dialogs = &dialogs;
        return s;
    }

    PosixCommDevice device{pty.ProgramDir(), Calls(), Places()};
    FakeSettingsDialogs dialogs;
    TMainForm form{WithDialogs()};
};

TEST_F(InterfaceDialogPosixTest, ListsThePortsThatAreThereWithoutOpeningAny) {
    std::vector<std::string> devicesOpened{"not shown"};
    int ioctlsMeanwhile = -1;
    FakeCommFrmDCF shown;
    dialogs.dcf.ok = false;
    dialogs.dcf.user = [&](FakeCommFrmDCF& d) {
        shown = d;
        devicesOpened = OpenedDevices();
        ioctlsMeanwhile = Ioctls();
    };
    form.MenSchnittstelleClick();
    EXPECT_EQ(shown.ports, (std::vector<std::string>{"COM1", "COM7"}));
    EXPECT_EQ(shown.port, 1);
    EXPECT_EQ(devicesOpened, std::vector<std::string>{});
    EXPECT_EQ(ioctlsMeanwhile, 0);
    EXPECT_TRUE(form.ComPort1.Connected());  // the port in use is opened afterwards
}

}  // namespace
