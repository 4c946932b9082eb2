#include "app/program.h"

#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <memory>

#include "app/guarded.h"
#include "comms/qt/qt_comm_form_factory.h"
#include "components/icon_manager.h"
#include "components/tray_notify_icon.h"
#include "forms/form_font.h"
#include "forms/info_form.h"
#include "forms/program_icon.h"
#include "forms/qt_settings_dialog_factory.h"
#include "forms/quality_form.h"
#include "main/main_form.h"
#include "main/qt/main_window.h"
#include "platform/hand_over.h"
#include "platform/posix/clock_edge_stamper.h"
#include "platform/posix/monotonic_counter.h"
#include "platform/posix/posix_file_store.h"
#include "platform/posix/posix_process_priority.h"
#include "platform/posix/posix_thread_priority.h"
#include "platform/posix/proc_module_path.h"
#include "platform/posix/stderr_event_log.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_error_reporter.h"
#include "platform/qt/qt_hand_over_server.h"
#include "platform/qt/qt_idle_hook.h"
#include "platform/qt/qt_notification_area.h"
#include "platform/qt/qt_popup_menu.h"
#include "platform/qt/qt_quit_signals.h"
#include "platform/qt/qt_timer.h"
#include "timeservice/posix/time_service.h"
#include "tool/version.h"

namespace {

TIcon ProgramIcon() {
    const QByteArray png = ProgramIconPng();
    // Without it the notification area shows its standard picture.
    return png.isEmpty() ? TIcon() : TIcon(png.toStdString());
}

}  // namespace

int RunProgram(QApplication& app, const ProgramDevices& devices,
               const std::string& settingsFileName) {
    MonotonicCounter counter;
    ClockEdgeStamper stamper;  // reads the same monotonic clock as `counter`
    PosixFileStore files;
    ProcModulePath module;
    PosixProcessPriority priority;
    PosixThreadPriority threadPriority;
    QtTimer timer1;
    QtTimer timeGameport;
    QtTimer portRetry;
    QtTimer areaPoll;
    QtErrorReporter reporter(QStringLiteral("Vardel Uhr"));
    HandOver handOver;
    QtHandOverServer handOverServer(handOver);
    RegisterFormFonts();

    TMainWindow window;
    QtSettingsDialogFactory dialogs(&window);
    QtCommFormFactory commForms(&window);
    app.setWindowIcon(QIcon(ProgramIconPixmap()));
    QtApplication application(window);
    // The tray icon opens the window's own menu, so item 6's caption shows the same in both.
    QtPopupMenu trayMenu(window.PopupMenu1());
    TIconManager iconManager;
    QtNotificationArea notificationArea;
    TTrayNotifyIcon trayNotifyIcon1(
        {iconManager, notificationArea, application, std::make_unique<QtTimer>()});
    trayNotifyIcon1.SetIcon(ProgramIcon());
    trayNotifyIcon1.SetPopupMenu(&trayMenu);
    TMainForm form({counter,
                    devices.clock,
                    devices.privilege,
                    files,
                    timer1,
                    timeGameport,
                    devices.joystick,
                    window,
                    window.TimeLabel(),
                    window.DateLabel(),
                    module,
                    priority,
                    {.device = devices.comm,
                     .handOver = handOver,
                     .reporter = reporter,
                     .priority = threadPriority,
                     .forms = &commForms,
                     .stamper = &stamper},
                    &window.PopupMenu1().TaskleisteItem(),
                    &dialogs,
                    &portRetry},
                   {application, trayNotifyIcon1, &areaPoll});
    timer1.OnTimer = GuardedHandler(reporter, timer1.OnTimer);
    timeGameport.OnTimer = GuardedHandler(reporter, timeGameport.OnTimer);
    portRetry.OnTimer = GuardedHandler(reporter, portRetry.OnTimer);
    areaPoll.OnTimer = GuardedHandler(reporter, areaPoll.OnTimer);
    window.OnMinimize = GuardedHandler(reporter, [&form] { form.MyOnMinimize(); });
    window.OnRestore = GuardedHandler(reporter, [&form] { form.MyOnRestore(); });
    TPopupMenu1& menu = window.PopupMenu1();
    menu.OnZeitClick = GuardedHandler(reporter, [&form] { form.MenZeitClick(); });
    menu.OnSchnittstelleClick = GuardedHandler(reporter, [&form] { form.MenSchnittstelleClick(); });
    menu.OnTaskleisteClick = GuardedHandler(reporter, [&form] { form.MenTaskleisteClick(); });
    menu.OnBeendenClick = GuardedHandler(reporter, [&form] { form.MenBeendenClick(); });
    trayNotifyIcon1.OnClick = [&](TTrayNotifyIcon* sender) {
        Guarded(reporter, [&] { form.TrayNotifyIcon1Click(sender); });
    };
    trayNotifyIcon1.OnDblClick = [&](TTrayNotifyIcon* sender) {
        Guarded(reporter, [&] { form.TrayNotifyIcon1DblClick(sender); });
    };

    form.FSettingsPath = ProgramDirectory(module) + settingsFileName;
    Guarded(reporter, [&form] { form.FormCreate(); });
    StderrEventLog log(std::getenv("JOURNAL_STREAM"));
    std::unique_ptr<TimeService> timeService =
        TimeService::Create(ReadTimeServiceSettings(form.Ini), log);
    if (timeService) {
        form.FTimeSignal = &timeService->Observer();
    }
    TFQuality quality(&window);  // hidden until the menu opens it
    form.FQuality = &quality;
    form.FQualityWindow = &quality;
    QtInfoFormFactory infoForms(
        window, {QFile::decodeName((ProgramDirectory(module) + "README.md").c_str()),
                 QString::fromUtf8(kVardelProjectUrl)});
    form.FInfoForms = &infoForms;
    menu.OnQualityClick = GuardedHandler(reporter, [&form] { form.MQualityClick(); });
    menu.OnInfoClick = GuardedHandler(reporter, [&form] { form.MenInfoClick(); });
    QtIdleHook idle(GuardedHandler(reporter, [&form] {
        bool done = false;
        form.MyOnIdle(done);
    }));
    QtQuitSignals quitSignals([&window] { window.close(); });

    if (form.FStartInTray) {
        application.Minimize();  // into the notification area, no window shown
    } else if (!window.isVisible()) {
        window.show();
    }
    const int result = app.exec();
    Guarded(reporter, [&form] { form.FormDestroy(); });
    form.FTimeSignal = nullptr;
    return result;
}
