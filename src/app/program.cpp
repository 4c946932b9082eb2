#include "app/program.h"

#include <QApplication>

#include "app/guarded.h"
#include "main/main_form.h"
#include "main/qt/main_window.h"
#include "platform/hand_over.h"
#include "platform/posix/clock_edge_stamper.h"
#include "platform/posix/monotonic_counter.h"
#include "platform/posix/posix_file_store.h"
#include "platform/posix/posix_process_priority.h"
#include "platform/posix/posix_thread_priority.h"
#include "platform/posix/proc_module_path.h"
#include "platform/qt/qt_error_reporter.h"
#include "platform/qt/qt_hand_over_server.h"
#include "platform/qt/qt_idle_hook.h"
#include "platform/qt/qt_quit_signals.h"
#include "platform/qt/qt_timer.h"

int RunProgram(QApplication& app, const ProgramDevices& devices) {
    MonotonicCounter counter;
    ClockEdgeStamper stamper;  // reads the same monotonic clock as `counter`
    PosixFileStore files;
    ProcModulePath module;
    PosixProcessPriority priority;
    PosixThreadPriority threadPriority;
    QtTimer timer1;
    QtTimer timeGameport;
    QtTimer portRetry;
    QtErrorReporter reporter(QStringLiteral("Vardel Uhr"));
    HandOver handOver;
    QtHandOverServer handOverServer(handOver);

    TMainWindow window;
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
                     .stamper = &stamper},
                    &portRetry});
    timer1.OnTimer = GuardedHandler(reporter, timer1.OnTimer);
    timeGameport.OnTimer = GuardedHandler(reporter, timeGameport.OnTimer);
    portRetry.OnTimer = GuardedHandler(reporter, portRetry.OnTimer);
    window.OnMinimize = GuardedHandler(reporter, [&form] { form.MyOnMinimize(); });
    window.OnRestore = GuardedHandler(reporter, [&form] { form.MyOnRestore(); });
    window.OnQuitRequested = [&window] { window.close(); };

    Guarded(reporter, [&form] { form.FormCreate(); });
    QtIdleHook idle(GuardedHandler(reporter, [&form] {
        bool done = false;
        form.MyOnIdle(done);
    }));
    QtQuitSignals quitSignals([&window] { window.close(); });

    if (form.FStartInTray) {
        window.showMinimized();
    } else if (!window.isVisible()) {
        window.show();
    }
    const int result = app.exec();
    Guarded(reporter, [&form] { form.FormDestroy(); });
    return result;
}
