#include "app/daemon_program.h"

#include <QCoreApplication>

#include "app/daemon_log.h"
#include "app/guarded.h"
#include "main/main_form.h"
#include "platform/event_log.h"
#include "platform/hand_over.h"
#include "platform/posix/clock_edge_stamper.h"
#include "platform/posix/monotonic_counter.h"
#include "platform/posix/posix_file_store.h"
#include "platform/posix/posix_process_priority.h"
#include "platform/posix/posix_thread_priority.h"
#include "platform/posix/proc_module_path.h"
#include "platform/qt/qt_hand_over_server.h"
#include "platform/qt/qt_idle_hook.h"
#include "platform/qt/qt_quit_signals.h"
#include "platform/qt/qt_timer.h"
#include "timeservice/posix/time_service.h"

int RunDaemon(QCoreApplication& app, const ProgramDevices& devices, const std::string& settingsPath,
              EventLog& log) {
    MonotonicCounter counter;
    ClockEdgeStamper stamper;  // reads the same monotonic clock as `counter`
    PosixFileStore files;
    ProcModulePath module;
    PosixProcessPriority priority;
    PosixThreadPriority threadPriority([&log](const std::string& notice) { log.Warning(notice); });
    QtTimer timer1;
    QtTimer timeGameport;
    QtTimer portRetry;
    LogErrorReporter reporter(log);
    HandOver handOver;
    QtHandOverServer handOverServer(handOver);
    LogWindow window;
    window.OnClose = [&app] { app.quit(); };
    LogLabel timeLabel;
    LogLabel dateLabel;

    TMainForm form({counter,
                    devices.clock,
                    devices.privilege,
                    files,
                    timer1,
                    timeGameport,
                    devices.joystick,
                    window,
                    timeLabel,
                    dateLabel,
                    module,
                    priority,
                    {.device = devices.comm,
                     .handOver = handOver,
                     .reporter = reporter,
                     .priority = threadPriority,
                     .stamper = &stamper},
                    nullptr,
                    nullptr,
                    &portRetry});
    form.FSettingsPath = settingsPath;
    DaemonLog daemonLog(log);
    form.FMinuteObserver = &daemonLog;
    timer1.OnTimer = GuardedHandler(reporter, timer1.OnTimer);
    timeGameport.OnTimer = GuardedHandler(reporter, timeGameport.OnTimer);
    portRetry.OnTimer = GuardedHandler(reporter, portRetry.OnTimer);

    log.Line("Einstellungen: " + settingsPath);
    Guarded(reporter, [&form] { form.FormCreate(); });
    std::unique_ptr<TimeService> timeService =
        TimeService::Create(ReadTimeServiceSettings(form.Ini), log);
    if (timeService) {
        form.FTimeSignal = &timeService->Observer();
    }
    QtIdleHook idle(GuardedHandler(reporter, [&form, &daemonLog] {
        bool done = false;
        form.MyOnIdle(done);
        daemonLog.StatusSeen(form.FStatus);
    }));
    QtQuitSignals quitSignals([&app] { app.quit(); });

    const int result = app.exec();
    Guarded(reporter, [&form] { form.FormDestroy(); });
    form.FTimeSignal = nullptr;
    log.Line("Beendet");
    return result;
}
