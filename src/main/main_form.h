#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "comms/com_port.h"
#include "comms/com_types.h"
#include "main/evidence_reception.h"
#include "main/grid_reception.h"
#include "main/interval_plot.h"
#include "main/minute_mark_report.h"
#include "main/receiver_status.h"
#include "main/time_signal_observer.h"
#include "platform/edge_stamp.h"
#include "platform/system_time.h"
#include "tool/settings_file.h"

class Application;
class FileStore;
class InfoFormFactory;
class Joystick;
class Label;
class LocalClock;
class MenuItem;
class SettingsDialogFactory;
class ModulePath;
class PerformanceCounter;
class ProcessPriority;
class QualityWindow;
class SystemTimePrivilege;
class Timer;
class TrayIcon;
class TTrayNotifyIcon;
class Window;

// The platform services the main window's logic works through.
struct MainFormServices {
    PerformanceCounter& counter;
    LocalClock& clock;
    SystemTimePrivilege& privilege;
    FileStore& files;
    Timer& timer1;        // the signal watchdog, 1000 ms
    Timer& timeGameport;  // the game port poller
    Joystick& joystick;
    Window& window;
    Label& timeLabel;    // LTime
    Label& dateLabel;    // LDate
    ModulePath& module;  // where the settings file lies
    ProcessPriority& priority;
    ComPortServices comPort;            // what ComPort1 works through
    MenuItem* menTaskleiste = nullptr;  // the popup menu's item that switches the window mode
    SettingsDialogFactory* dialogs = nullptr;  // the options and interface dialogs
    // Retries a lost serial device; none: a lost device stays lost until reconnected.
    Timer* portRetry = nullptr;
    // Where notes go that need no message box; none: standard error.
    std::ostream* log = nullptr;
    // Where the decoder reports intervals; none: nowhere.
    IntervalPlot* quality = nullptr;
    // The same window as the menu opens it, and the maker of the about box; none: those menu
    // items do nothing.
    QualityWindow* qualityWindow = nullptr;
    InfoFormFactory* infoForms = nullptr;
    // Told of every minute mark; the log of the program without a window, the replay tool.
    MinuteMarkObserver* minuteObserver = nullptr;
    // Told of every second's edge, bit, minute mark and fault; none unless a time daemon is fed.
    TimeSignalObserver* timeSignal = nullptr;
    // The settings file start-up opens; empty: Vardel.ini beside the executable.
    std::string settingsPath{};
};

// What the window modes work through besides the menu item.
struct WindowModeServices {
    Application& application;  // minimises and restores the program
    TrayIcon& trayIcon;        // TrayNotifyIcon1
    // Watches, while the program is minimised, for the notification area to come or go; none:
    // the program goes into the area only if there is one when it is minimised.
    Timer* areaPoll = nullptr;
};
// How often a minimised program looks whether the notification area has come or gone.
constexpr int kAreaPollInterval = 1000;
// Window modes for a program without a notification area.
WindowModeServices NoWindowModes();

// The main window's state and logic: edge timing, decoding, the watchdog, clock setting,
// display texts and the settings model. The window itself only shows what this builds.
class TMainForm {
  public:
    // Without window-mode services the program has no notification-area icon and minimises
    // like any window (replays, benchmarks).
    explicit TMainForm(const MainFormServices& services);
    TMainForm(const MainFormServices& services, const WindowModeServices& modes);

    // Edge interval clock. During an edge the reset takes that edge's moment as the new
    // reference; a stamped edge is measured from its stamp instead of the counter read now.
    void MilliSec_reset();
    int64_t MilliSec_since_last_call();
    int64_t MilliSec_since_last_call(const EdgeStamp& seen);

    // Decoder and watchdog. An unstamped edge is timed when its handler runs.
    void Flanke();
    void Flanke(const EdgeStamp& seen);
    void Timer1Timer();

    // Clock setter: true only when the PC clock was set.
    bool ChangeSystemDateTimeIfNeeded(const SYSTEMTIME& telegram);

    // Start-up and shutdown.
    void FormCreate();
    void FormDestroy();
    // Window modes: the application was minimised or restored; the menu item and the tray
    // icon's clicks that switch between them.
    void MyOnMinimize();
    void MyOnRestore();
    void MenTaskleisteClick();
    // Before the popup menu opens: without a notification area to go into, "in Taskleiste"
    // is greyed out and its tooltip says why.
    void PopupMenu1Popup();
    // While minimised: into the notification area once there is one, out of it when it goes.
    void AreaPollTimer();
    void TrayNotifyIcon1Click(TTrayNotifyIcon* Sender);
    void TrayNotifyIcon1DblClick(TTrayNotifyIcon* Sender);

    // Popup menu handlers.
    void MenZeitClick();
    void MenSchnittstelleClick();
    void MenBeendenClick();

    // Signal sources: starts the one the settings choose. Throws what the port's Open throws.
    void Reconnect();
    void ComPort1RxChar(TComPort* Sender, int32_t anz);
    void ComPort1Flanke(TComPort* Sender, bool aktiv);
    void ComPort1Ring(TComPort* Sender);
    // A lost serial device: released at once, then opened again every two seconds with the
    // same settings until it opens. A deliberate Close or Reconnect ends the retries; the
    // interface dialog pauses them.
    void ComPort1DeviceLost(TComPort* Sender, const std::string& Reason);
    void PortRetryTimer();
    // Game port poller: one query of the joystick's buttons.
    void TimeGameportTimer();

    // Display: rebuilds both lines when the redraw flag is set.
    void MyOnIdle(bool& Done);

    // Menu: shows the signal quality window; shows the about box modally.
    void MQualityClick();
    void MenInfoClick();

    // Settings model.
    void ReadSettings();
    void SaveSettings();

    // Shared state.
    int32_t FStatus = rsNoSignal;
    bool FRedraw = false;

    // Edge interval clock.
    int64_t FLastCounter = 0;
    int32_t FLastMilliSec = 0;
    EdgeStamp FSeen;  // the edge being decoded; not valid between edges

    // Decoder.
    SYSTEMTIME FTelegram{};
    int32_t FMinuteOnes = 0;
    int32_t FHourOnes = 0;
    int32_t FDateOnes = 0;
    bool FSummerTime = false;
    uint64_t FOnes = 0;  // the seconds of this minute that carried a 1, as bits
    // The second counter passed 59 this minute: the pulses no longer match their seconds, so
    // the minute is incomplete whatever the counter shows at its mark.
    bool FSecondOverrun = false;
    SYSTEMTIME FLastGood{};
    SYSTEMTIME FDisplayTime{};
    int32_t FWatchdogTicks = 0;

    // Clock setter.
    double FClockDiff = 0.0;
    bool FClockRightTold = false;  // the log said that the clock cannot be set

    // Gameport poller state shown by the display.
    uint32_t FLastButtons = 0;
    int32_t FJoyError = 0;

    // The serial port; its Port is the first of the thirteen settings.
    TComPort ComPort1;

    // The other twelve settings, with their start-up defaults.
    TRTSType FRtsMode = RTS_Off;
    bool FDtrOn = false;
    int32_t FInputLine = 0;
    bool FUseGameport = false;
    int32_t FJoystickNr = 0;
    int32_t FSummerOffset = 0;
    int32_t FWinterOffset = 0;
    int32_t FMaxDiff = 2;
    bool FSetClock = true;
    bool FStartInTray = false;
    bool FStayOnTop = false;
    bool FDcfTimeOnly = true;

    // Reception mode, read from the file only: 0 decodes each interval on its own, 1 follows
    // the grid of seconds (GridReception).
    int32_t FReception = 0;

    SettingsFile Ini;
    bool FSettingsFailureTold = false;

  private:
    // Tells the user, the first time only, that the settings file could not be written.
    void SettingsStored(bool stored);
    void SetTaskleisteCaption(const char* caption);
    void EnterTray();
    void LeaveTray();
    void InitialValues();
    void RestoreWindowPosition();
    void RestartWatchdog();
    void StopPortRecovery();
    // The retries of a lost port go on, at once, with the port set up from the settings.
    void ResumePortRecovery();
    // The serial port's properties from the settings, for its next Open.
    void SetPortFromSettings();
    std::ostream& Log();
    void Decode(const EdgeStamp& seen);
    void ClearMinute();
    void MinuteMark(int32_t interval);
    void EvaluateMinute(MinuteMarkReport& report);
    void Report(int32_t milliseconds, int32_t second);
    int32_t MilliSecSinceMidnight();

    // Reception that follows the grid of seconds: its own state, and the shared state above.
    friend class GridReception;
    GridReception FGridReception{*this};
    // With the specified decoder on the display, the reception by evidence runs beside it and
    // alone feeds the time signal's observer.
    EvidenceReception FEvidence;
    void EvidenceBeside(const EdgeStamp& seen);

    MainFormServices svc_;
    WindowModeServices modes_;
};

// Enables or disables the named privilege of this process; only "SeSystemtimePrivilege" is
// known. True when the adjustment succeeded.
bool SetPrivilege(SystemTimePrivilege& privilege, const std::string& name, bool enable);
