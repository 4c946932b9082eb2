#include <gtest/gtest.h>

#include "main/fake_services.h"
#include "main/fake_tray_icon.h"
#include "platform/fake/fake_application.h"
#include "platform/fake/fake_timer.h"

namespace {

class WindowModesTest : public ::testing::Test, protected FakeServices {
  protected:
    WindowModesTest() {
        app.OnMinimize = [this] {
            ++minimizes;
            form.MyOnMinimize();
        };
        app.OnRestore = [this] {
            ++restores;
            form.MyOnRestore();
        };
    }

    void ExpectMode(bool inTray) {
        EXPECT_EQ(app.minimized, inTray);
        EXPECT_EQ(tray.hideTask, inTray);
        EXPECT_EQ(tray.iconVisible, inTray);
        EXPECT_EQ(menTaskleiste.Caption(), inTray ? "&Wiederherstellen" : "in &Taskleiste");
    }

    FakeApplication app;
    FakeTrayIcon tray;
    FakeTimer areaPoll;
    TMainForm form{Services(), {app, tray, &areaPoll}};
    int minimizes = 0;
    int restores = 0;
};

TEST_F(WindowModesTest, MenuItemSwitchesBetweenTheModes) {
    form.MenTaskleisteClick();
    ExpectMode(true);
    form.MenTaskleisteClick();
    ExpectMode(false);
    EXPECT_EQ(app.broughtToFront, 1);
    EXPECT_EQ(minimizes, 1);
    EXPECT_EQ(restores, 1);
}

TEST_F(WindowModesTest, RepeatedRequestsChangeNothing) {
    app.Restore();  // while normal
    EXPECT_EQ(restores, 0);
    ExpectMode(false);
    app.Minimize();
    app.Minimize();  // while minimised
    EXPECT_EQ(minimizes, 1);
    ExpectMode(true);
}

TEST_F(WindowModesTest, TrayClicksRestoreWithTheZOrderOfTheSetting) {
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "stay on top" : "not on top");
        form.FStayOnTop = onTop;
        app.Minimize();
        window.stayOnTop.reset();
        form.TrayNotifyIcon1DblClick(nullptr);
        ExpectMode(false);
        EXPECT_EQ(window.stayOnTop, onTop);
        app.Minimize();
        form.TrayNotifyIcon1Click(nullptr);
        ExpectMode(false);
    }
}

TEST_F(WindowModesTest, WithoutANotificationAreaTheWindowStaysAnOrdinaryMinimisedWindow) {
    tray.available = false;
    form.MenTaskleisteClick();
    EXPECT_TRUE(app.minimized);
    EXPECT_FALSE(tray.hideTask);  // the taskbar entry stays: the program remains reachable
    EXPECT_FALSE(tray.iconVisible);
    // The item offers no way back from a notification area the program is not in.
    EXPECT_EQ(menTaskleiste.Caption(), "in &Taskleiste");
    areaPoll.Fire();  // still none
    EXPECT_FALSE(tray.hideTask);
    app.Restore();  // from the taskbar
    ExpectMode(false);
    EXPECT_FALSE(areaPoll.enabled);
}

TEST_F(WindowModesTest, AMinimisedProgramFollowsTheNotificationAreaAsItComesAndGoes) {
    tray.available = false;
    app.Minimize();  // a start into the notification area before the desktop has one
    EXPECT_TRUE(areaPoll.enabled);
    EXPECT_EQ(areaPoll.interval, kAreaPollInterval);
    tray.available = true;
    areaPoll.Fire();
    ExpectMode(true);
    EXPECT_EQ(minimizes, 1);  // moved without being minimised again

    tray.available = false;  // the area's host ended: the icon would lead nowhere
    areaPoll.Fire();
    EXPECT_TRUE(app.minimized);
    EXPECT_FALSE(tray.hideTask);
    EXPECT_FALSE(tray.iconVisible);
    EXPECT_EQ(menTaskleiste.Caption(), "in &Taskleiste");
    tray.available = true;
    areaPoll.Fire();
    ExpectMode(true);

    form.MenTaskleisteClick();  // "Wiederherstellen" does what it says
    ExpectMode(false);
    EXPECT_FALSE(areaPoll.enabled);
    form.AreaPollTimer();  // a tick queued before the restore changes nothing
    ExpectMode(false);
}

TEST_F(WindowModesTest, WithoutANotificationAreaTheItemIsGreyedOutAndSaysWhy) {
    form.PopupMenu1Popup();
    EXPECT_TRUE(menTaskleiste.Enabled());
    EXPECT_EQ(menTaskleiste.Hint(), "");

    tray.available = false;
    form.PopupMenu1Popup();
    EXPECT_FALSE(menTaskleiste.Enabled());
    EXPECT_EQ(menTaskleiste.Hint(), "Der Desktop hat keinen Infobereich für das Symbol.");

    // In the notification area the way back stays open, also when its host has just gone.
    tray.available = true;
    app.Minimize();
    tray.available = false;
    form.PopupMenu1Popup();
    EXPECT_TRUE(menTaskleiste.Enabled());
    EXPECT_EQ(menTaskleiste.Hint(), "");
    EXPECT_EQ(menTaskleiste.Caption(), "&Wiederherstellen");
}

}  // namespace
