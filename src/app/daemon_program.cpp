/*
 * Puts a log where the windowed program has its window, labels and minute display, then runs the
 * shared wiring on Qt's core event loop until it is told to quit.
 */
#include "app/daemon_program.h"

#include <QCoreApplication>

#include "app/daemon_log.h"
#include "app/program_wiring.h"
#include "platform/event_log.h"

int RunDaemon(QCoreApplication& app, const ProgramDevices& devices, const std::string& settingsPath,
              EventLog& log) {
    PosixPlatform platform([&log](const std::string& notice) { log.Warning(notice); });
    LogErrorReporter reporter(log);
    LogWindow window;
    // Run answers SIGTERM and SIGINT by closing the window, so closing must end the event loop
    // here.
    window.OnClose = [&app] { app.quit(); };
    LogLabel timeLabel;
    LogLabel dateLabel;
    DaemonLog daemonLog(log);
    // Declared last and so destroyed first, while the objects it refers to still exist.
    ProgramWiring wiring(platform.Services(reporter), devices,
                         {.window = window,
                          .timeLabel = timeLabel,
                          .dateLabel = dateLabel,
                          .minuteObserver = &daemonLog,
                          .settingsPath = settingsPath});

    log.Line("Einstellungen: " + settingsPath);
    wiring.Start(log);
    const int result = wiring.Run(
        app, [&daemonLog, &form = wiring.Form()] { daemonLog.StatusSeen(form.FStatus); });
    log.Line("Beendet");
    return result;
}
