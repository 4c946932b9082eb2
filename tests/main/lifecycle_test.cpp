/*
 * Takes the form through start and end on fake services. FormCreate sets the settings file name,
 * raises the priorities, resets the status, places the window and starts the signal source;
 * FormDestroy stops the source and writes the window position. The tests vary the stored file, the
 * window placement and the port between these two calls and check what reaches the window and the
 * file.
 */
#include "comms/com_errors.h"
#include "main/main_form_fixture.h"

namespace {

constexpr const char* kIni = "/opt/vardel/Vardel.ini";

class LifecycleTest : public MainFormTest {
  protected:
    // Looks before indexing, because operator[] would add an empty file to the map; the marker
    // keeps a missing file apart from an empty one.
    std::string Ini() { return files.files.count(kIni) ? files.files[kIni] : "<none>"; }
};

TEST_F(LifecycleTest, FirstStartWithoutSettingsFile) {
    // Leftovers that FormCreate has to clear; both differ from the values expected below.
    form.FStatus = rsOk;
    form.FClockDiff = 3;
    form.FormCreate();
    EXPECT_EQ(priority.processRaises, 1);
    EXPECT_EQ(priority.threadRaises, 1);
    EXPECT_EQ(form.Ini.FileName(), kIni);
    EXPECT_EQ(form.FStatus, rsNoSignal);
    EXPECT_EQ(form.FClockDiff, 0);
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.placement.left, 241);
    EXPECT_EQ(window.placement.top, 290);
    EXPECT_EQ(window.stayOnTop, false);
    EXPECT_TRUE(form.ComPort1.Connected());  // the serial source runs
    EXPECT_TRUE(comm.IsOpen(1));
    EXPECT_EQ(Ini(), "<none>");  // nothing written until the end

    window.placement = {300, 400, true};
    form.FormDestroy();
    EXPECT_FALSE(form.ComPort1.Connected());
    // Only the position is written at the end; the thirteen settings are not saved by a shutdown.
    EXPECT_EQ(Ini(), "[WindowSettings]\nWinLeft=300\nWinTop=400\n");
}

TEST_F(LifecycleTest, StoredPositionAndZOrderAreApplied) {
    struct Case {
        const char* ini;
        bool shown;
        int left, top;
        // No value means that the z-order was never passed to the window.
        std::optional<bool> onTop;
    };
    // A left of 5000 is held to 2048 and a top of -4 to 0, while a missing WinTop keeps the
    // default 290.
    const Case cases[] = {
        {"[WindowSettings]\nWinLeft=5000\nWinTop=-4\n", true, 2048, 0, false},
        {"[WindowSettings]\nStayOnTop=1\nWinLeft=10\n", true, 10, 290, true},
        // Starting into the notification area leaves the window where the form puts it.
        {"[WindowSettings]\nInTaskleiste=1\nWinLeft=10\n", false, 241, 290, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        // New services and a new form for each case, since the fake window remembers what the case
        // before did to it.
        FakeServices s;
        s.files.files[kIni] = c.ini;
        TMainForm f{s.Services()};
        f.FormCreate();
        EXPECT_EQ(s.window.shown, c.shown);
        EXPECT_EQ(s.window.placement.left, c.left);
        EXPECT_EQ(s.window.placement.top, c.top);
        EXPECT_EQ(s.window.stayOnTop, c.onTop);
        EXPECT_TRUE(f.ComPort1.Connected());  // the source runs in every case
        f.FormDestroy();
    }
}

TEST_F(LifecycleTest, ShutdownWritesOnlyANormalPositionClampedToTheScreen) {
    form.FormCreate();
    window.placement = {-20, -5, true};
    form.FormDestroy();
    EXPECT_EQ(Ini(), "[WindowSettings]\nWinLeft=0\nWinTop=0\n");

    files.files[kIni] = "[WindowSettings]\nWinLeft=7\n";
    form.FormCreate();
    window.placement = {50, 50, false};  // minimised
    form.FormDestroy();
    EXPECT_EQ(Ini(), "[WindowSettings]\nWinLeft=7\n");
    // Without a placement to read, FormDestroy leaves the file as it is, just as for the minimised
    // window.
    window.placementAvailable = false;
    form.FormDestroy();
    EXPECT_EQ(Ini(), "[WindowSettings]\nWinLeft=7\n");
}

TEST_F(LifecycleTest, PortThatCannotBeOpenedLeavesNoSource) {
    // COM1 is the start-up default port, so FormCreate fails on it without any settings file.
    comm.SetPortMissing(1);
    try {
        form.FormCreate();
        ADD_FAILURE() << "no exception";
    } catch (const EComHandle& e) {
        EXPECT_STREQ(e.what(),
                     "Schnittstelle kann nicht geöffnet werden: \\\\.\\COM1 Error=2=No such file "
                     "or directory");
    }
    // After the exception neither the port nor the game port polling is left running.
    EXPECT_FALSE(form.ComPort1.Connected());
    EXPECT_FALSE(timeGameport.enabled);
    // The watchdog still reports the silence.
    timer1.Fire();
    timer1.Fire();
    timer1.Fire();
    EXPECT_EQ(form.FStatus, rsNoSignal);
}

TEST_F(LifecycleTest, RestoreAppliesTheZOrderAgain) {
    // FormCreate has not run here, so the window can only have the value from MyOnRestore.
    form.FStayOnTop = true;
    form.MyOnRestore();
    EXPECT_EQ(window.stayOnTop, true);
}

}  // namespace
