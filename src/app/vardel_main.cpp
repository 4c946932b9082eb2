// vardel: the radio clock with a receiver on a serial port or a joystick button.
#include <QApplication>
#include <cstdlib>

#include "app/program.h"
#include "app/program_options.h"
#include "platform/posix/capability_privilege.h"
#include "platform/posix/clock_copy.h"
#include "platform/posix/clock_edge_stamper.h"
#include "platform/posix/linux_joystick.h"
#include "platform/posix/machine_settings_places.h"
#include "platform/posix/posix_comm_device.h"
#include "platform/posix/proc_module_path.h"
#include "platform/posix/stderr_event_log.h"
#include "platform/posix/system_local_clock.h"
#include "tool/settings_file.h"

int main(int argc, char** argv) {
    if (const auto exitCode = AnswerProgramOptions(
            "vardel",
            "DCF77-Funkuhr: dekodiert das Signal eines Empfängers an einer seriellen\n"
            "Schnittstelle oder einer Joystick-Taste, zeigt die Zeit in einem kleinen\n"
            "Fenster und stellt die PC-Uhr. Alle Einstellungen im Menü der rechten\n"
            "Maustaste.",
            argc, argv)) {
        return *exitCode;
    }
    // Before Qt loads anything: the members of the clock group go on in the copy that may set
    // the clock.
    HandOverToClockCopy(VARDEL_CLOCK_COPY, argv);

    // Keep the right to set the clock out of the effective set; it is raised only for the
    // one retry that needs it.
    CapabilityPrivilege privilege;
    privilege.SetEnabled(false);

    QApplication app(argc, argv);
    ProcModulePath module;
    const std::string settingsPath =
        DesktopSettingsPath(MachineSettingsPlaces(module), kSettingsFileName);
    // The port links (ports/COM<n>) lie beside the settings; edges are stamped on the thread
    // the kernel wakes for them.
    ClockEdgeStamper stamper;
    StderrEventLog log(std::getenv("JOURNAL_STREAM"));
    PosixCommDevice comm(FolderOf(settingsPath), RealPosixCalls(), PortPlaces{}, &stamper, &log);
    LinuxJoystick joystick;
    SystemLocalClock clock;
    return RunProgram(app, {comm, joystick, clock, privilege}, settingsPath);
}
