#pragma once

#include <string>

#include "app/program.h"

class EventLog;
class QCoreApplication;

// Runs the radio clock without a window, logging to `log`, until the event loop is told to
// quit (SIGTERM, SIGINT); then shuts down as the windowed program does.
int RunDaemon(QCoreApplication& app, const ProgramDevices& devices, const std::string& settingsPath,
              EventLog& log);
