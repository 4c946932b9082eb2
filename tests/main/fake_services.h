/*
 * Bundles the test doubles in one object and wires them into the service set that the main form
 * takes. A test sets up the doubles, calls Services, and afterwards reads the effects from the
 * same members. Both overloads end in WireMainForm, which gets the platform services, the input
 * devices and the form's own parts. The wiring is given addresses of members, so the object has to
 * stay alive and in place while the form uses them.
 */
#pragma once

#include <sstream>

#include "app/wiring.h"
#include "platform/fake/fake_comm_device.h"
#include "platform/fake/fake_edge_stamper.h"
#include "platform/fake/fake_error_reporter.h"
#include "platform/fake/fake_file_store.h"
#include "platform/fake/fake_joystick.h"
#include "platform/fake/fake_local_clock.h"
#include "platform/fake/fake_menu_item.h"
#include "platform/fake/fake_module_path.h"
#include "platform/fake/fake_performance_counter.h"
#include "platform/fake/fake_privilege.h"
#include "platform/fake/fake_process_priority.h"
#include "platform/fake/fake_thread_priority.h"
#include "platform/fake/fake_timer.h"
#include "platform/fake/fake_window.h"
#include "platform/hand_over.h"

// What the form tells or asks as it runs; none unless a test gives it.
struct FormObservers {
    IntervalPlot* quality = nullptr;
    QualityWindow* qualityWindow = nullptr;
    InfoFormFactory* infoForms = nullptr;
    MinuteMarkObserver* minuteObserver = nullptr;
    TimeSignalObserver* timeSignal = nullptr;
};

// Every service the main window's logic needs, as test doubles.
struct FakeServices {
    // Has to be declared before stamper, which is built from it: members are initialised in
    // declaration order.
    FakePerformanceCounter counter;
    FakeLocalClock clock;
    FakeSystemTimePrivilege privilege;
    FakeFileStore files;
    FakeTimer timer1;
    FakeTimer timeGameport;
    FakeTimer portRetry;
    FakeJoystick joystick;
    FakeWindow window;
    FakeLabel timeLabel{"00:00:00"};
    FakeLabel dateLabel{"-- 00.00.0000"};
    FakeModulePath module;
    FakeProcessPriority priority;
    FakeCommDevice comm;
    HandOver handOver;
    FakeErrorReporter reporter;
    FakeThreadPriority threadPriority;
    FakeMenuItem menTaskleiste{"in &Taskleiste"};
    FakeEdgeStamper stamper{counter};
    std::ostringstream log;

    PlatformServices Platform() { return PlatformOf(*this, reporter); }
    // A temporary observers argument is enough, because just the pointers in it are passed on; the
    // objects they point to have to outlive the form.
    MainFormServices Services(const FormObservers& observers = {}) {
        return Services(comm, observers);
    }
    // The same with another serial port device.
    MainFormServices Services(CommDevice& device, const FormObservers& observers = {}) {
        // The designated initialisers have to keep the order in which the target struct declares
        // its fields, or this does not compile. The time signal observer goes in as a separate
        // last argument.
        return WireMainForm(Platform(), {device, joystick, clock, privilege},
                            {.window = window,
                             .timeLabel = timeLabel,
                             .dateLabel = dateLabel,
                             .menTaskleiste = &menTaskleiste,
                             .quality = observers.quality,
                             .qualityWindow = observers.qualityWindow,
                             .infoForms = observers.infoForms,
                             .minuteObserver = observers.minuteObserver,
                             .log = &log},
                            observers.timeSignal);
    }
};
