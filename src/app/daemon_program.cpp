#include "app/daemon_program.h"

#include <QCoreApplication>

#include "app/daemon_log.h"
#include "app/program_wiring.h"
#include "platform/event_log.h"
#include "platform/qt/qt_idle_hook.h"
#include "platform/qt/qt_quit_signals.h"

int RunDaemon(QCoreApplication& app, const ProgramDevices& devices, const std::string& settingsPath,
              EventLog& log) {
    PosixPlatform platform([&log](const std::string& notice) { log.Warning(notice); });
    LogErrorReporter reporter(log);
    LogWindow window;
    window.OnClose = [&app] { app.quit(); };
    LogLabel timeLabel;
    LogLabel dateLabel;
    DaemonLog daemonLog(log);
    ProgramWiring wiring(platform.Services(reporter), devices,
                         {.window = window,
                          .timeLabel = timeLabel,
                          .dateLabel = dateLabel,
                          .minuteObserver = &daemonLog,
                          .settingsPath = settingsPath});
    TMainForm& form = wiring.Form();

    log.Line("Einstellungen: " + settingsPath);
    wiring.Start(log);
    QtIdleHook idle(wiring.Guard([&form, &daemonLog] {
        bool done = false;
        form.MyOnIdle(done);
        daemonLog.StatusSeen(form.FStatus);
    }));
    QtQuitSignals quitSignals([&app] { app.quit(); });

    const int result = app.exec();
    wiring.Stop();
    log.Line("Beendet");
    return result;
}
