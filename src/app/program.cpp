/*
 * Builds the windowed program around one main form and runs it. The window, dialogs, tray icon and
 * timers are created first and handed to the wiring by reference; the wiring creates the form, and
 * the window, menu and tray events are then routed to that form through guards. Only then does
 * start-up run, after which the program goes to the tray or shows its window and enters the event
 * loop. Everything lives on this function's stack, so the order of the declarations is also the
 * order of lifetimes.
 */
#include "app/program.h"

#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <memory>

#include "app/guarded.h"
#include "app/program_wiring.h"
#include "comms/qt/qt_comm_form_factory.h"
#include "components/icon_manager.h"
#include "components/tray_notify_icon.h"
#include "forms/form_font.h"
#include "forms/info_form.h"
#include "forms/program_icon.h"
#include "forms/qt_settings_dialog_factory.h"
#include "forms/quality_form.h"
#include "main/qt/main_window.h"
#include "main/qt/qt_mode_windows.h"
#include "main/window_mode_keeper.h"
#include "platform/posix/stderr_event_log.h"
#include "platform/qt/qt_error_reporter.h"
#include "platform/qt/qt_notification_area.h"
#include "platform/qt/qt_popup_menu.h"
#include "platform/qt/qt_timer.h"
#include "tool/version.h"

namespace {

// The guide the about box opens: beside the program in a user's own install and in the build
// tree, else where the system package keeps documentation.
std::string GuidePath(ModulePath& module) {
    constexpr const char* kInstalledGuide = VARDEL_GUIDE_PATH;
    const std::string beside = ProgramDirectory(module) + "README.md";
    // An empty compiled-in path means there is no packaged guide, so the path beside the program
    // is returned even if no file is there. With a packaged path set, a README.md beside the
    // program still wins.
    if (*kInstalledGuide == '\0' || QFile::exists(QFile::decodeName(beside.c_str()))) {
        return beside;
    }
    return kInstalledGuide;
}

TIcon ProgramIcon() {
    const QByteArray png = ProgramIconPng();
    // Without it the notification area shows its standard picture.
    return png.isEmpty() ? TIcon() : TIcon(png.toStdString());
}

}  // namespace

int RunProgram(QApplication& app, const ProgramDevices& devices, const std::string& settingsPath) {
    QtErrorReporter reporter(QStringLiteral("Vardel Uhr"));
    PosixPlatform platform;
    QtTimer areaPoll;
    RegisterFormFonts();

    TMainWindow window;
    QtSettingsDialogFactory dialogs(&window);
    QtCommFormFactory commForms(&window);
    app.setWindowIcon(QIcon(ProgramIconPixmap()));
    QtModeWindows modeWindows(window);
    WindowModeKeeper application(modeWindows);
    // The keeper needs the windows in its constructor, so the way back from the windows to the
    // keeper can only be set afterwards.
    modeWindows.ReportTo(&application);
    // The tray icon opens the window's own menu, so item 6's caption shows the same in both.
    QtPopupMenu trayMenu(window.PopupMenu1());
    TIconManager iconManager;
    QtNotificationArea notificationArea;
    TTrayNotifyIcon trayNotifyIcon1(
        {iconManager, notificationArea, application, std::make_unique<QtTimer>()});
    trayNotifyIcon1.SetIcon(ProgramIcon());
    trayNotifyIcon1.SetPopupMenu(&trayMenu);
    TFQuality quality(&window);  // hidden until the menu opens it
    QtInfoFormFactory infoForms(window, {QFile::decodeName(GuidePath(platform.module).c_str()),
                                         QString::fromUtf8(kVardelProjectUrl)});
    // systemd sets JOURNAL_STREAM for a service whose output goes to the journal; elsewhere the
    // variable is normally unset and getenv gives null.
    StderrEventLog log(std::getenv("JOURNAL_STREAM"));
    // Holds references and pointers to the objects above, so it must stay below them: it is then
    // destroyed before they are.
    ProgramWiring wiring(platform.Services(reporter), devices,
                         {.window = window,
                          .timeLabel = window.TimeLabel(),
                          .dateLabel = window.DateLabel(),
                          .menTaskleiste = &window.PopupMenu1().TaskleisteItem(),
                          .dialogs = &dialogs,
                          .commForms = &commForms,
                          .quality = &quality,
                          .qualityWindow = &quality,
                          .infoForms = &infoForms,
                          .settingsPath = settingsPath},
                         {application, trayNotifyIcon1, &areaPoll});
    TMainForm& form = wiring.Form();
    // Qt does not support exceptions that leave an event handler. Guard catches them and shows
    // them through the reporter, so a handler added here needs it too.
    application.OnMinimize = wiring.Guard([&form] { form.MyOnMinimize(); });
    application.OnRestore = wiring.Guard([&form] { form.MyOnRestore(); });
    TPopupMenu1& menu = window.PopupMenu1();
    menu.OnZeitClick = wiring.Guard([&form] { form.MenZeitClick(); });
    menu.OnSchnittstelleClick = wiring.Guard([&form] { form.MenSchnittstelleClick(); });
    menu.OnTaskleisteClick = wiring.Guard([&form] { form.MenTaskleisteClick(); });
    menu.OnPopup = wiring.Guard([&form] { form.PopupMenu1Popup(); });
    menu.OnBeendenClick = wiring.Guard([&form] { form.MenBeendenClick(); });
    // Guard wraps only callables without parameters. The tray events pass their sender, so they
    // call Guarded directly, with the same effect.
    trayNotifyIcon1.OnClick = [&](TTrayNotifyIcon* sender) {
        Guarded(reporter, [&] { form.TrayNotifyIcon1Click(sender); });
    };
    trayNotifyIcon1.OnDblClick = [&](TTrayNotifyIcon* sender) {
        Guarded(reporter, [&] { form.TrayNotifyIcon1DblClick(sender); });
    };

    // The handlers above are attached first, so events raised during start-up already reach the
    // form.
    wiring.Start(log);
    menu.OnQualityClick = wiring.Guard([&form] { form.MQualityClick(); });
    menu.OnInfoClick = wiring.Guard([&form] { form.MenInfoClick(); });
    if (form.FStartInTray) {
        application.Minimize();  // into the notification area, no window shown
    } else if (!window.isVisible()) {
        // Start-up may have shown the window already, hence the test before this call.
        window.show();
    }
    return wiring.Run(app);
}
