#pragma once

#include <string>

#include "app/program.h"
#include "main/main_form.h"

class CommFormFactory;
class EdgeStamper;
class ErrorReporter;
class HandOver;
class ThreadPriority;

// The machine's services besides the devices: the programs run on the machine's own, tests on
// fakes and virtual time.
struct PlatformServices {
    PerformanceCounter& counter;
    FileStore& files;
    ModulePath& module;
    ProcessPriority& priority;
    ThreadPriority& threadPriority;
    Timer& timer1;
    Timer& timeGameport;
    HandOver& handOver;
    ErrorReporter& reporter;
    Timer* portRetry = nullptr;
    EdgeStamper* stamper = nullptr;
};

// The platform services of a set that owns each under the name it has above, with a timer for
// the port's retries and an edge stamper: the machine's own, the tests' fakes.
template <class Set>
PlatformServices PlatformOf(Set& set, ErrorReporter& reporter) {
    return {.counter = set.counter,
            .files = set.files,
            .module = set.module,
            .priority = set.priority,
            .threadPriority = set.threadPriority,
            .timer1 = set.timer1,
            .timeGameport = set.timeGameport,
            .handOver = set.handOver,
            .reporter = reporter,
            .portRetry = &set.portRetry,
            .stamper = &set.stamper};
}

// What shows the program and what it reports to: the main window with its menu and forms, or
// the log of the program without one.
struct FrontServices {
    Window& window;
    Label& timeLabel;
    Label& dateLabel;
    MenuItem* menTaskleiste = nullptr;
    SettingsDialogFactory* dialogs = nullptr;
    CommFormFactory* commForms = nullptr;
    IntervalPlot* quality = nullptr;
    QualityWindow* qualityWindow = nullptr;
    InfoFormFactory* infoForms = nullptr;
    MinuteMarkObserver* minuteObserver = nullptr;
    std::ostream* log = nullptr;
    std::string settingsPath{};
};

// The one place that puts the main window's services together.
inline MainFormServices WireMainForm(const PlatformServices& platform,
                                     const ProgramDevices& devices, const FrontServices& front,
                                     TimeSignalObserver* timeSignal = nullptr) {
    return {
        .counter = platform.counter,
        .clock = devices.clock,
        .privilege = devices.privilege,
        .files = platform.files,
        .timer1 = platform.timer1,
        .timeGameport = platform.timeGameport,
        .joystick = devices.joystick,
        .window = front.window,
        .timeLabel = front.timeLabel,
        .dateLabel = front.dateLabel,
        .module = platform.module,
        .priority = platform.priority,
        .comPort = {.device = devices.comm,
                    .handOver = platform.handOver,
                    .reporter = platform.reporter,
                    .priority = platform.threadPriority,
                    .forms = front.commForms,
                    .stamper = platform.stamper},
        .menTaskleiste = front.menTaskleiste,
        .dialogs = front.dialogs,
        .portRetry = platform.portRetry,
        .log = front.log,
        .quality = front.quality,
        .qualityWindow = front.qualityWindow,
        .infoForms = front.infoForms,
        .minuteObserver = front.minuteObserver,
        .timeSignal = timeSignal,
        .settingsPath = front.settingsPath,
    };
}
