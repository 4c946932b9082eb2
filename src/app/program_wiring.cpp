/*
 * Connects the main form to its timers, the time service and the Qt event loop. Construction
 * guards the timers, Start creates the form's state and then the time service, and Run ends with
 * Stop once the loop returns.
 */
#include "app/program_wiring.h"

#include <QCoreApplication>

#include "app/guarded.h"
#include "platform/qt/qt_idle_hook.h"
#include "platform/qt/qt_quit_signals.h"
#include "platform/window.h"
#include "timeservice/posix/time_service.h"

PlatformServices PosixPlatform::Services(ErrorReporter& reporter) {
    return PlatformOf(*this, reporter);
}

// The form gets the address of timeSignal_, which the class therefore declares before form_.
ProgramWiring::ProgramWiring(const PlatformServices& platform, const ProgramDevices& devices,
                             const FrontServices& front, const WindowModeServices& modes)
    : reporter_(platform.reporter),
      window_(front.window),
      form_(WireMainForm(platform, devices, front, &timeSignal_), modes) {
    // Wraps the handlers present now; one assigned to a timer later would be unguarded. portRetry
    // and areaPoll may be null.
    for (Timer* timer :
         {&platform.timer1, &platform.timeGameport, platform.portRetry, modes.areaPoll}) {
        if (timer != nullptr) {
            timer->OnTimer = Guard(timer->OnTimer);
        }
    }
}

// Defined here because unique_ptr needs the complete TimeService to delete it.
ProgramWiring::~ProgramWiring() = default;

std::function<void()> ProgramWiring::Guard(std::function<void()> handler) {
    return GuardedHandler(reporter_, std::move(handler));
}

void ProgramWiring::Start(EventLog& log) {
    Guarded(reporter_, [this] { form_.FormCreate(); });
    timeService_ = TimeService::Create(ReadTimeServiceSettings(form_.Ini), log);
    if (timeService_) {
        timeSignal_.target = &timeService_->Observer();
    }
}

void ProgramWiring::Stop() {
    // The relay keeps its target until FormDestroy is through, so signals sent during shutdown
    // still arrive.
    Guarded(reporter_, [this] { form_.FormDestroy(); });
    timeSignal_.target = nullptr;
}

int ProgramWiring::Run(QCoreApplication& app, const std::function<void()>& afterIdle) {
    QtIdleHook idle(Guard([this, afterIdle] {
        bool done = false;
        form_.MyOnIdle(done);
        if (afterIdle) {
            afterIdle();
        }
    }));
    QtQuitSignals quitSignals([this] { window_.Close(); });
    const int result = app.exec();
    Stop();
    return result;
}
