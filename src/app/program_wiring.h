#pragma once

#include <functional>
#include <memory>

#include "app/wiring.h"
#include "main/time_signal_relay.h"
#include "platform/hand_over.h"
#include "platform/posix/clock_edge_stamper.h"
#include "platform/posix/monotonic_counter.h"
#include "platform/posix/posix_file_store.h"
#include "platform/posix/posix_process_priority.h"
#include "platform/posix/posix_thread_priority.h"
#include "platform/posix/proc_module_path.h"
#include "platform/qt/qt_hand_over_server.h"
#include "platform/qt/qt_timer.h"

class EventLog;
class QCoreApplication;
class TimeService;

// The machine's own services, which the window program and vardeld share.
struct PosixPlatform {
    explicit PosixPlatform(PosixThreadPriority::Notice notice = {})
        : threadPriority(std::move(notice)) {}
    PlatformServices Services(ErrorReporter& reporter);

    MonotonicCounter counter;
    ClockEdgeStamper stamper;  // reads the same monotonic clock as `counter`
    PosixFileStore files;
    ProcModulePath module;
    PosixProcessPriority priority;
    PosixThreadPriority threadPriority;
    QtTimer timer1;
    QtTimer timeGameport;
    QtTimer portRetry;
    HandOver handOver;
    QtHandOverServer handOverServer{handOver};
};

// The main window's logic on its services, with what every program runs beside it: handlers
// that show what they throw, and the time service the settings switch on.
class ProgramWiring {
  public:
    // The form's timers get guarded handlers at once.
    ProgramWiring(const PlatformServices& platform, const ProgramDevices& devices,
                  const FrontServices& front, const WindowModeServices& modes = NoWindowModes());
    ~ProgramWiring();

    TMainForm& Form() { return form_; }
    // A handler of the user-interface thread; what it throws is shown and the program goes on.
    std::function<void()> Guard(std::function<void()> handler);
    // Start-up, then the time service its settings switch on, which logs to `log`.
    void Start(EventLog& log);
    // Shutdown; from then on the time service hears nothing more.
    void Stop();
    // The event loop until it is told to quit, then shutdown. Between events the form does its
    // idle work, then `afterIdle`; SIGTERM and SIGINT close the window.
    int Run(QCoreApplication& app, const std::function<void()>& afterIdle = {});

  private:
    ErrorReporter& reporter_;
    Window& window_;
    TimeSignalRelay timeSignal_;  // the time service starts after the settings are read
    TMainForm form_;
    std::unique_ptr<TimeService> timeService_;
};
