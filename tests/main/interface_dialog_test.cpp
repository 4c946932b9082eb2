/*
 * Opens the interface dialog through MenSchnittstelleClick, with a fake dialog whose `user`
 * callback plays the person at the screen and whose `ok` flag says how it was closed. Each test
 * prepares the form and the fake serial device first, because the callback runs inside the click.
 * It then compares what the callback saw with what the form, the settings file and the timers hold
 * afterwards. The later tests follow the signal source across the dialog: stopped while it is
 * open, then started again, or retried if its port had been lost.
 */
#include <gtest/gtest.h>

#include <functional>

#include "main/dialog_form_fixture.h"
#include "main/fake_settings_dialogs.h"
#include "platform/fake/await_deadline.h"

namespace {

constexpr const char* kDialogIni = "/opt/vardel/Vardel.ini";
using Call = FakeCommDevice::Call;

// Only COM3, COM5 and COM9 exist.
class InterfaceDialogTest : public DialogFormTest<FakeSettingsDialogs> {
  protected:
    InterfaceDialogTest() {
        // Every number from 1 to 255 is set explicitly, so the list depends on no default of the
        // fake device.
        for (int n = 1; n <= 255; ++n) {
            comm.SetPortMissing(n, n != 3 && n != 5 && n != 9);
        }
        // COM5 is the middle one of the three, so its row, 1, cannot be confused with a fallback
        // to row 0.
        form.ComPort1.Port = 5;
    }
};

TEST_F(InterfaceDialogTest, ShowsTheSettingsAndTheOpenablePorts) {
    form.FInputLine = 3;
    form.FJoystickNr = 1;
    form.FRtsMode = RTS_On;
    form.FDtrOn = true;
    // Copied inside the callback, so the checks see the values as they stood while the dialog was
    // open.
    FakeCommFrmDCF shown;
    dialogs.dcf.user = [&](FakeCommFrmDCF& d) { shown = d; };
    dialogs.dcf.ok = false;
    form.MenSchnittstelleClick();
    EXPECT_EQ(shown.ports, (std::vector<std::string>{"COM3", "COM5", "COM9"}));
    EXPECT_EQ(shown.port, 1);
    EXPECT_EQ(shown.input, 3);
    EXPECT_EQ(shown.joyNr, 1);
    EXPECT_TRUE(shown.rts);
    EXPECT_TRUE(shown.dtr);
    EXPECT_FALSE(shown.gameport);
}

TEST_F(InterfaceDialogTest, OkTakesEverySettingOverAndWritesThem) {
    dialogs.dcf.user = [](FakeCommFrmDCF& d) {
        // A row of the port list, not a port number: row 2 of COM3, COM5, COM9 is COM9, which is
        // why Com_Port=9 is expected below.
        d.port = 2;
        d.input = 1;
        d.joyNr = 1;
        d.rts = true;
        d.dtr = true;
    };
    form.MenSchnittstelleClick();
    EXPECT_EQ(form.ComPort1.Port, 9);
    EXPECT_EQ(form.FInputLine, 1);
    EXPECT_EQ(form.FJoystickNr, 1);
    EXPECT_EQ(form.FRtsMode, RTS_On);
    EXPECT_TRUE(form.FDtrOn);
    const std::string& ini = files.files[kDialogIni];
    EXPECT_NE(ini.find("Com_Port=9\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Com_RTS_Set=2\n"), std::string::npos) << ini;
    // This key has no field in this dialog, so finding it shows that OK saves the whole set and
    // not just the edited values.
    EXPECT_NE(ini.find("nur_DCFZeit=1\n"), std::string::npos) << ini;  // all thirteen
}

TEST_F(InterfaceDialogTest, AMissingConfiguredPortGivesWayToTheFirstListed) {
    // COM4 is not in the list, so no row matches it and the dialog opens on row 0, which is COM3.
    form.ComPort1.Port = 4;
    // Neither a row nor the -1 for no row, so the check also fails if the dialog is never shown.
    int shownRow = -2;
    dialogs.dcf.user = [&](FakeCommFrmDCF& d) { shownRow = d.port; };
    form.MenSchnittstelleClick();
    EXPECT_EQ(shownRow, 0);
    EXPECT_EQ(form.ComPort1.Port, 3);  // OK switches even though the user touched nothing
}

// With an empty list no row stands for a port, so OK has nothing to switch to and the configured 5
// stays.
TEST_F(InterfaceDialogTest, WithoutAnyPortOkKeepsThePortNumber) {
    comm.SetPortMissing(3);
    comm.SetPortMissing(5);
    comm.SetPortMissing(9);
    form.FUseGameport = true;  // so that Reconnect does not need a port
    form.MenSchnittstelleClick();
    EXPECT_EQ(form.ComPort1.Port, 5);
}

// The last input row listens to every line at once.
TEST_F(InterfaceDialogTest, TheLastInputRowAnyIsTaken) {
    dialogs.dcf.user = [](FakeCommFrmDCF& d) { d.input = 4; };
    form.MenSchnittstelleClick();
    EXPECT_EQ(form.FInputLine, 4);
    const std::string& ini = files.files[kDialogIni];
    EXPECT_NE(ini.find("Com_Input=4\n"), std::string::npos) << ini;
}

TEST_F(InterfaceDialogTest, TypedTextThatNamesNoRowKeepsThePreviousValue) {
    // Both start values differ from 0, so a fallback to the first row would be noticed as well as
    // a stored -1.
    form.FInputLine = 2;
    form.FJoystickNr = 1;
    dialogs.dcf.user = [](FakeCommFrmDCF& d) {
        d.input = -1;
        d.joyNr = -1;
    };
    form.MenSchnittstelleClick();
    EXPECT_EQ(form.FInputLine, 2);
    EXPECT_EQ(form.FJoystickNr, 1);
}

TEST_F(InterfaceDialogTest, TheSourceIsStoppedWhileTheDialogIsOpen) {
    // The fixture starts no source, so the test connects first to have something for the dialog to
    // stop.
    form.Reconnect();
    ASSERT_TRUE(form.ComPort1.Connected());
    // Both flags start with the value that fails, so a callback that never runs cannot pass the
    // test.
    bool connectedWhileShown = true;
    bool pollingWhileShown = true;
    dialogs.dcf.user = [&](FakeCommFrmDCF&) {
        connectedWhileShown = form.ComPort1.Connected();
        pollingWhileShown = timeGameport.Enabled();
    };
    form.MenSchnittstelleClick();
    EXPECT_FALSE(connectedWhileShown);
    EXPECT_FALSE(pollingWhileShown);
}

struct ReconnectCase {
    const char* name;
    bool ok;
};

class InterfaceDialogReconnectTest : public InterfaceDialogTest,
                                     public ::testing::WithParamInterface<ReconnectCase> {};

// The user picks the game port in both cases. OK takes that over, so polling runs and the port
// stays closed; otherwise the choice is dropped and COM5 is opened again.
TEST_P(InterfaceDialogReconnectTest, TheSourceStartsAgainFromTheSettings) {
    dialogs.dcf.ok = GetParam().ok;
    dialogs.dcf.user = [](FakeCommFrmDCF& d) { d.gameport = true; };
    form.MenSchnittstelleClick();
    if (GetParam().ok) {
        EXPECT_TRUE(timeGameport.Enabled());
        EXPECT_FALSE(form.ComPort1.Connected());
    } else {
        EXPECT_FALSE(form.FUseGameport);
        EXPECT_TRUE(form.ComPort1.Connected());
        EXPECT_TRUE(comm.IsOpen(5));
        EXPECT_TRUE(files.files.empty());  // nothing written
    }
}

// GoogleTest appends the returned name to the test name, so names must be unique within the suite
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(AfterEitherButton, InterfaceDialogReconnectTest,
                         ::testing::Values(ReconnectCase{"Ok", true},
                                           ReconnectCase{"TitleBarClose", false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// COM5 went away under the event thread; `firstTry`: the retry has let it go and found
// nothing before the user opened the dialog.
struct LostPortCase {
    const char* name;
    bool firstTry;
    bool ok;
    // The edits made while the dialog is open; the test calls it after noting the state of the
    // retries and the port.
    std::function<void(FakeCommFrmDCF&)> user;
    bool retried;  // the retries go on after the dialog
};

class InterfaceDialogLostPortTest : public InterfaceDialogTest,
                                    public ::testing::WithParamInterface<LostPortCase> {};

TEST_P(InterfaceDialogLostPortTest, RetriesPauseWithTheDialogAndGoOnOrEndWithItsOutcome) {
    const LostPortCase& c = GetParam();
    form.Reconnect();
    // The event thread runs beside the test, so the test holds here until a wait has begun before
    // making one fail.
    comm.AwaitWaitsBegun(1);
    comm.EndNextWait(CommWaitResult::Failed);
    // The failure happens on the event thread and reaches the form through the hand-over, which
    // the test has to serve until the port counts as lost.
    ServeUntilOrStop(
        handOver, [this] { return form.ComPort1.Lost(); }, "form.ComPort1.Lost()");
    // From here on neither a retry nor the dialog's port list finds COM5, until the test plugs it
    // in again further down.
    comm.SetPortMissing(5);
    if (c.firstTry) {
        portRetry.Fire();
    }
    bool retryingWhileShown = true;
    bool heldWhileShown = true;
    dialogs.dcf.ok = c.ok;
    dialogs.dcf.user = [&](FakeCommFrmDCF& d) {
        retryingWhileShown = portRetry.enabled;
        heldWhileShown = comm.IsOpen(5);
        c.user(d);
    };
    form.MenSchnittstelleClick();
    EXPECT_FALSE(retryingWhileShown);
    EXPECT_FALSE(heldWhileShown);  // a re-plugged adapter can get its old name back
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(portRetry.enabled, c.retried);
    EXPECT_EQ(form.ComPort1.Lost(), c.retried);
    // When the retries have ended, some source must have replaced the lost port: the game port or
    // another COM port.
    if (!c.retried) {
        EXPECT_TRUE(form.FUseGameport || form.ComPort1.Connected());
        return;
    }
    EXPECT_EQ(portRetry.interval, 0);  // looks at once
    portRetry.Fire();
    EXPECT_FALSE(form.ComPort1.Connected());
    // The first try after the dialog found nothing, so the interval goes from 0 to the regular
    // 2000 ms.
    EXPECT_EQ(portRetry.interval, 2000);
    comm.SetPortMissing(5, false);  // plugged in again
    portRetry.Fire();
    EXPECT_TRUE(form.ComPort1.Connected());
    EXPECT_FALSE(portRetry.enabled);
    // The reopened port waits for the same events as an ordinary connection, here received
    // characters and CTS changes.
    EXPECT_EQ(comm.CommMask(), EV_RXCHAR | EV_CTS);
    EXPECT_TRUE(reporter.messages.empty());
}

// With COM5 gone the list holds only COM3 and COM9, so row 1 in OkOtherPort means COM9, not COM5.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, InterfaceDialogLostPortTest,
    ::testing::Values(
        LostPortCase{"TitleBarClose", true, false, [](FakeCommFrmDCF&) {}, true},
        LostPortCase{"TitleBarCloseBeforeTheFirstTry", false, false, [](FakeCommFrmDCF&) {}, true},
        // The lost port is not listed, so OK takes the first port that is.
        LostPortCase{"OkTouchingNothing", true, true, [](FakeCommFrmDCF&) {}, false},
        LostPortCase{"OkOtherPort", true, true, [](FakeCommFrmDCF& d) { d.port = 1; }, false},
        LostPortCase{"OkGameport", true, true, [](FakeCommFrmDCF& d) { d.gameport = true; },
                     false}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
