#pragma once

#include <string>

class CommDevice;
class Joystick;
class LocalClock;
class QApplication;
class SystemTimePrivilege;

// What a run of the program takes the signal from and sets the time with. The program itself
// uses the machine's serial ports, joysticks, clock and right; the demo simulated ones.
struct ProgramDevices {
    CommDevice& comm;
    Joystick& joystick;
    LocalClock& clock;
    SystemTimePrivilege& privilege;
};

// Creates the main window, runs the event loop until it is closed, and shuts down, with the
// settings in the file at `settingsPath`.
int RunProgram(QApplication& app, const ProgramDevices& devices, const std::string& settingsPath);
