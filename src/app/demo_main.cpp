// vardel-demo: the program with a simulated receiver, for trying it without hardware. The
// receiver sends the DCF77 signal of the current German time into the input the settings
// choose; the PC clock is never set, the demo only says what it would have done.
#include <QApplication>
#include <iostream>

#include "app/program.h"
#include "app/program_options.h"
#include "main/settings_keys.h"
#include "platform/posix/machine_settings_places.h"
#include "platform/posix/posix_file_store.h"
#include "platform/posix/proc_module_path.h"
#include "platform/simulated/simulated_receiver_rig.h"
#include "tool/settings_file.h"

namespace sr = simulated_receiver;

namespace {

// The demo keeps settings of its own, so that trying it never changes the real program's.
constexpr const char* kDemoSettingsFileName = "Vardel-Demo.ini";

const char* LineName(sr::SimulatedLine line) {
    switch (line) {
        case sr::SimulatedLine::kCts:
            return "CTS";
        case sr::SimulatedLine::kDsr:
            return "DSR";
        case sr::SimulatedLine::kRing:
            return "RING";
        case sr::SimulatedLine::kRlsd:
            return "CD";
    }
    return "CTS";
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto exitCode = AnswerProgramOptions(
            "vardel-demo",
            "DCF77-Funkuhr mit simuliertem Empfänger: sendet das Signal der aktuellen\n"
            "deutschen Zeit in den Eingang, den die Einstellungen wählen. Die PC-Uhr wird\n"
            "nicht gestellt.",
            argc, argv)) {
        return *exitCode;
    }

    QApplication app(argc, argv);

    // The receiver is plugged in where the settings say the signal comes from.
    ProcModulePath module;
    PosixFileStore files;
    SettingsFile settings(files);
    const std::string settingsPath =
        DesktopSettingsPath(MachineSettingsPlaces(module), kDemoSettingsFileName);
    settings.SetFileName(settingsPath);
    const sr::SimulatedLine line =
        sr::LineForInput(settings.ReadIniInt(kComSettings, kKeyInput, 0, 0, 4));
    const bool gameport = settings.ReadIniInt(kComSettings, kKeyGameport, 0, 0, 1) == 1;
    const auto joystickNr =
        static_cast<uint32_t>(settings.ReadIniInt(kComSettings, kKeyJoystickNr, 0, 0, 1));

    sr::SimulatedReceiverRig rig(
        line, joystickNr, [](const std::string& notice) { std::cout << notice << std::endl; });

    if (gameport) {
        std::cout << "Demo: Simulierter DCF77-Empfänger an Joystick " << joystickNr + 1
                  << ", Taste 1. Die PC-Uhr wird nicht gestellt." << std::endl;
    } else {
        std::cout << "Demo: Simulierter DCF77-Empfänger an jeder seriellen Schnittstelle, Eingang "
                  << LineName(line) << ". Die PC-Uhr wird nicht gestellt." << std::endl;
    }
    return RunProgram(app, {rig.comm, rig.joystick, rig.clock, rig.privilege}, settingsPath);
}
