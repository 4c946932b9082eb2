/*
 * Takes the program from fixed defaults to a running signal source, and on shutdown stops the
 * source and stores the window position. FormCreate depends on its order: the defaults come before
 * ReadSettings, and the window and Reconnect come last because they work from the settings.
 */
#include "main/main_form.h"
#include "main/settings_keys.h"
#include "platform/module_path.h"
#include "platform/process_priority.h"
#include "platform/timer.h"
#include "platform/window.h"

void TMainForm::InitialValues() {
    ComPort1.Port = 1;
    FRtsMode = RTS_Off;
    FDtrOn = false;
    FInputLine = 0;
    FUseGameport = false;
    FJoystickNr = 0;
    FSummerOffset = 0;
    FWinterOffset = 0;
    FMaxDiff = 2;
    FSetClock = true;
    FStartInTray = false;
    FStayOnTop = false;
    FDcfTimeOnly = true;
    FReception = 0;

    FStatus = rsNoSignal;
    FRedraw = false;
    FWatchdogTicks = 0;
    FLastButtons = 0;
    FJoyError = 0;
    FClockDiff = 0.0;
    ClearMinute();
    FLastGood = SYSTEMTIME{};
    FDisplayTime = SYSTEMTIME{};
    FGridReception.Reset();
    FEvidence.Reset();
}

void TMainForm::RestoreWindowPosition() {
    WindowPlacement placement;
    if (!svc_.window.GetPlacement(placement)) {
        return;
    }
    // The window's present position is passed as the fallback for each coordinate.
    placement.left = Ini.ReadIniInt(kWindowSettings, kKeyWinLeft, placement.left, 0, 2048);
    placement.top = Ini.ReadIniInt(kWindowSettings, kKeyWinTop, placement.top, 0, 2048);
    placement.normal = true;
    svc_.window.SetPlacement(placement);
    svc_.window.SetStayOnTop(FStayOnTop);
}

void TMainForm::FormCreate() {
    svc_.priority.RaiseProcess();
    svc_.priority.RaiseUserInterfaceThread();
    InitialValues();
    Ini.SetFileName(svc_.settingsPath.empty() ? ProgramDirectory(svc_.module) + kSettingsFileName
                                              : svc_.settingsPath);
    ComPort1.Create();
    ReadSettings();
    // Placing the window also shows it, so a start in the tray skips this, and the stay-on-top
    // call with it.
    if (!FStartInTray) {
        RestoreWindowPosition();
    }
    MilliSec_reset();
    Reconnect();
}

void TMainForm::FormDestroy() {
    svc_.timeGameport.SetEnabled(false);
    // Stopped before the port is closed, so that no later retry tick opens it again.
    StopPortRecovery();
    if (ComPort1.Connected()) {
        ComPort1.Close();
    }
    WindowPlacement placement;
    if (svc_.window.GetPlacement(placement) && placement.normal) {
        // Negative positions are stored as 0, the lower limit used when reading: -30 becomes 0.
        // Both writes run before their results are joined, so a failed left does not skip top.
        const bool left =
            Ini.WriteIniInt(kWindowSettings, kKeyWinLeft, placement.left < 0 ? 0 : placement.left);
        const bool top =
            Ini.WriteIniInt(kWindowSettings, kKeyWinTop, placement.top < 0 ? 0 : placement.top);
        SettingsStored(left && top);
    }
}
