// vardeld: the radio clock without a window, for servers and small boards. It logs to
// standard error and can feed chrony or ntpd.
#include <QCoreApplication>
#include <cstdlib>
#include <iostream>

#include "app/daemon_options.h"
#include "app/daemon_program.h"
#include "main/settings_keys.h"
#include "platform/posix/capability_privilege.h"
#include "platform/posix/clock_edge_stamper.h"
#include "platform/posix/linux_joystick.h"
#include "platform/posix/machine_settings_places.h"
#include "platform/posix/posix_comm_device.h"
#include "platform/posix/posix_file_store.h"
#include "platform/posix/proc_module_path.h"
#include "platform/posix/stderr_event_log.h"
#include "platform/posix/system_local_clock.h"
#include "platform/simulated/simulated_receiver_rig.h"
#include "tool/settings_file.h"
#include "tool/version.h"

namespace sr = simulated_receiver;

namespace {

// The simulated receiver sits on the input the settings choose; the clock is never set.
int RunSimulated(QCoreApplication& app, const std::string& settingsPath, EventLog& log) {
    PosixFileStore files;
    SettingsFile settings(files);
    settings.SetFileName(settingsPath);
    const sr::SimulatedLine line =
        sr::LineForInput(settings.ReadIniInt(kComSettings, kKeyInput, 0, 0, 4));
    const auto joystickNr =
        static_cast<uint32_t>(settings.ReadIniInt(kComSettings, kKeyJoystickNr, 0, 0, 1));

    sr::SimulatedReceiverRig rig(line, joystickNr,
                                 [&log](const std::string& notice) { log.Line(notice); });
    log.Line("Simulierter DCF77-Empfänger; die PC-Uhr wird nicht gestellt");
    return RunDaemon(app, {rig.comm, rig.joystick, rig.clock, rig.privilege}, settingsPath, log);
}

}  // namespace

int main(int argc, char** argv) {
    // Keep the right to set the clock out of the effective set; it is raised only for the
    // one retry that needs it.
    CapabilityPrivilege privilege;
    privilege.SetEnabled(false);

    // Before the options: a wrong one in a unit's command line is an error in the journal.
    StderrEventLog log(std::getenv("JOURNAL_STREAM"));
    std::string error;
    const std::optional<DaemonOptions> options =
        ParseDaemonOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        log.Error("vardeld: " + error);
        std::cerr << DaemonHelpText();
        return 2;
    }
    if (options->help) {
        std::cout << DaemonHelpText();
        return 0;
    }
    if (options->version) {
        std::cout << "vardeld " << kVardelVersion << "\n";
        return 0;
    }

    QCoreApplication app(argc, argv);
    ProcModulePath module;
    PosixFileStore files;
    std::string settingsPath = options->settingsPath;
    if (settingsPath.empty()) {
        settingsPath = DaemonSettingsPath(MachineSettingsPlaces(module), kSettingsFileName);
    } else if (!files.Exists(settingsPath)) {
        // A mistyped name must not quietly fall back to the first serial port.
        log.Error("Einstellungsdatei nicht gefunden: " + settingsPath);
        return 1;
    }
    log.Line(std::string("vardeld ") + kVardelVersion);

    if (options->simulate) {
        return RunSimulated(app, settingsPath, log);
    }
    // The port links (ports/COM<n>) lie beside the settings; edges are stamped on the thread
    // the kernel wakes for them.
    ClockEdgeStamper stamper;
    PosixCommDevice comm(FolderOf(settingsPath), RealPosixCalls(), PortPlaces{}, &stamper, &log);
    LinuxJoystick joystick;
    SystemLocalClock clock;
    return RunDaemon(app, {comm, joystick, clock, privilege}, settingsPath, log);
}
