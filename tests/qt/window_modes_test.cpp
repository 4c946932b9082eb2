// The window modes on the real main window (offscreen), its real windows and the real tray icon
// component in front of a recording notification area.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QWindow>
#include <memory>

#include "components/icon_manager.h"
#include "components/tray_notify_icon.h"
#include "main/fake_services.h"
#include "main/qt/main_window.h"
#include "main/qt/qt_mode_windows.h"
#include "main/window_mode_keeper.h"
#include "platform/fake/fake_notification_area.h"
#include "platform/fake/fake_popup_menu.h"

namespace {

constexpr const char* kIni = "/opt/vardel/Vardel.ini";

// Counts how often a widget is hidden.
class HideCounter : public QObject {
  public:
    explicit HideCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += event->type() == QEvent::Hide ? 1 : 0;
        return false;
    }
    int count = 0;
};

class WindowModesQtTest : public ::testing::Test, protected FakeServices {
  protected:
    WindowModesQtTest() {
        windows.ReportTo(&app);
        app.OnMinimize = [this] { form->MyOnMinimize(); };
        app.OnRestore = [this] {
            ++restores;
            form->MyOnRestore();
        };
        icon->OnClick = [this](TTrayNotifyIcon* sender) { form->TrayNotifyIcon1Click(sender); };
        icon->OnDblClick = [this](TTrayNotifyIcon* sender) {
            form->TrayNotifyIcon1DblClick(sender);
        };
    }

    PlatformServices PlatformWithoutRetriesOrStamps() {
        PlatformServices platform = Platform();
        platform.portRetry = nullptr;
        platform.stamper = nullptr;
        return platform;
    }
    std::unique_ptr<TTrayNotifyIcon> MakeIcon() {
        auto timer = std::make_unique<FakeTimer>();
        clickTimer = timer.get();
        return std::make_unique<TTrayNotifyIcon>(
            TrayNotifyIconServices{manager, area, app, std::move(timer)});
    }
    void Mouse(uint32_t mouseMessage) {
        TMessage message{manager.TrayNotifyMessage(), TIconManager::IdOf(*icon), mouseMessage};
        manager.HandleTrayMessage(message);
    }
    std::string Ini() { return files.files.count(kIni) ? files.files[kIni] : "<none>"; }
    // Item 6 of the one menu the window and the tray icon both open.
    std::string Caption() { return mainWindow.PopupMenu1().MenTaskleiste.text().toStdString(); }
    bool InTray() {
        return !mainWindow.isVisible() && area.IconShown() && Caption() == "&Wiederherstellen";
    }
    // Lets the shown main window be painted, as it is once the window manager has put it on
    // the screen.
    void Settle() { QCoreApplication::processEvents(); }

    TMainWindow mainWindow;
    QtModeWindows windows{mainWindow};
    WindowModeKeeper app{windows};
    TIconManager manager;
    RecordingNotificationArea area;
    FakeTimer* clickTimer = nullptr;
    std::unique_ptr<TTrayNotifyIcon> icon = MakeIcon();
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(
        WireMainForm(PlatformWithoutRetriesOrStamps(), {comm, joystick, clock, privilege},
                     {.window = mainWindow,
                      .timeLabel = mainWindow.TimeLabel(),
                      .dateLabel = mainWindow.DateLabel(),
                      .menTaskleiste = &mainWindow.PopupMenu1().TaskleisteItem()}),
        WindowModeServices{app, *icon});
    int restores = 0;
};

TEST_F(WindowModesQtTest, TrayStartThenQuitFromTheTrayMenuWritesTheNormalPositionAndLeavesNoIcon) {
    files.files[kIni] = "[WindowSettings]\nInTaskleiste=1\n";
    form->FormCreate();
    app.Minimize();  // as the program entry does for a tray start
    EXPECT_TRUE(InTray());
    EXPECT_TRUE(form->ComPort1.Connected());  // the source runs all the same

    FakePopupMenu menu;
    menu.choose = [this] { mainWindow.close(); };  // "Programm &Beenden"
    icon->SetPopupMenu(&menu);
    Mouse(WM_RBUTTONDOWN);
    ASSERT_EQ(menu.openedAt.size(), 1u);

    form->FormDestroy();
    form.reset();
    icon.reset();
    EXPECT_FALSE(area.IconShown());
    EXPECT_EQ(Ini(), "[WindowSettings]\nInTaskleiste=1\nWinLeft=241\nWinTop=290\n");
}

TEST_F(WindowModesQtTest, ADoubleClickRestoresOnceWithTheZOrderOfTheSetting) {
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "stay on top" : "not on top");
        form->FStayOnTop = onTop;
        mainWindow.SetPlacement({30, 40, true});
        Settle();
        mainWindow.setWindowState(Qt::WindowMinimized);  // minimised by the window manager
        EXPECT_TRUE(InTray());

        HideCounter hides(mainWindow);
        restores = 0;
        Mouse(WM_LBUTTONDOWN);
        Mouse(WM_LBUTTONDBLCLK);
        clickTimer->Fire();
        EXPECT_EQ(restores, 1);
        EXPECT_TRUE(mainWindow.isVisible());
        EXPECT_FALSE(mainWindow.isMinimized());
        EXPECT_FALSE(area.IconShown());
        EXPECT_EQ(Caption(), "in &Taskleiste");
        EXPECT_EQ(mainWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_EQ(mainWindow.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        // The z-order goes to the window as it stands; a new one would come up hidden.
        EXPECT_EQ(hides.count, 0);

        WindowPlacement placement;
        ASSERT_TRUE(mainWindow.GetPlacement(placement));
        EXPECT_EQ(placement.left, 30);
        EXPECT_EQ(placement.top, 40);
    }
}

TEST_F(WindowModesQtTest, MenuItemMinimisesAndRestoresOnlyOnce) {
    mainWindow.show();
    form->MenTaskleisteClick();
    EXPECT_TRUE(InTray());
    app.Minimize();  // already minimised
    EXPECT_EQ(area.calls.size(), 1u);
    form->MenTaskleisteClick();
    app.Restore();  // already normal
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(WindowModesQtTest, SideWindowsFollowTheMainWindowAndComeBackAsTheUserLeftThem) {
    QWidget quality(&mainWindow, Qt::Dialog);  // open
    QWidget closed(&mainWindow, Qt::Dialog);   // not open
    QDialog asking(&mainWindow);               // waits for an answer
    asking.setModal(true);
    mainWindow.show();
    quality.show();
    asking.show();

    form->MenTaskleisteClick();
    EXPECT_TRUE(InTray());
    EXPECT_FALSE(quality.isVisible());
    EXPECT_TRUE(asking.isVisible());  // hiding it would cancel it

    Mouse(WM_LBUTTONDOWN);
    clickTimer->Fire();
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(quality.isVisible());
    EXPECT_FALSE(closed.isVisible());

    // Opened from the icon's menu while in the tray and closed with its Ok: it stays closed.
    form->MenTaskleisteClick();
    quality.show();
    quality.hide();
    Mouse(WM_LBUTTONDOWN);
    clickTimer->Fire();
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_FALSE(quality.isVisible());

    // Minimised by the window manager, without a notification area, the quality window
    // minimised with it: both come back normal from the taskbar.
    quality.show();
    Settle();
    area.available = false;
    quality.setWindowState(Qt::WindowMinimized);
    mainWindow.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(quality.isVisible());
    EXPECT_EQ(Caption(), "in &Taskleiste");
    EXPECT_TRUE(mainWindow.isVisible());  // in the taskbar
    mainWindow.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(quality.isVisible());
    EXPECT_FALSE(quality.isMinimized());
    EXPECT_FALSE(closed.isVisible());
}

TEST_F(WindowModesQtTest, AMinimisedStateWhileTheRestoredWindowIsMappedIsNoMinimise) {
    mainWindow.show();
    form->MenTaskleisteClick();
    Mouse(WM_LBUTTONDBLCLK);
    // The window manager passes through a minimised state before the window is on the screen.
    mainWindow.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_FALSE(mainWindow.isMinimized());  // asked back at once
    EXPECT_FALSE(area.IconShown());
    EXPECT_EQ(Caption(), "in &Taskleiste");
    EXPECT_EQ(restores, 1);
}

}  // namespace
