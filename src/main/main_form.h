#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "comms/com_port.h"
#include "comms/com_types.h"
#include "main/interval_plot.h"
#include "main/minute_mark_report.h"
#include "main/receiver_status.h"
#include "platform/edge_stamp.h"
#include "platform/system_time.h"
#include "tool/settings_file.h"

class FileStore;
class Joystick;
class Label;
class LocalClock;
class ModulePath;
class PerformanceCounter;
class ProcessPriority;
class SystemTimePrivilege;
class Timer;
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
    ComPortServices comPort;  // what ComPort1 works through
    // Retries a lost serial device; none: a lost device stays lost until reconnected.
    Timer* portRetry = nullptr;
    // Where notes go that need no message box; none: standard error.
    std::ostream* log = nullptr;
};

// The main window's state and logic: edge timing, decoding, the watchdog, clock setting,
// display texts and the settings model. The window itself only shows what this builds.
class TMainForm {
  public:
    explicit TMainForm(const MainFormServices& services);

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
    // Window modes: the application was minimised or restored.
    void MyOnMinimize();
    void MyOnRestore();

    // Signal sources: starts the one the settings choose. Throws what the port's Open throws.
    void Reconnect();
    void ComPort1RxChar(TComPort* Sender, int32_t anz);
    void ComPort1Flanke(TComPort* Sender, bool aktiv);
    void ComPort1Ring(TComPort* Sender);
    // A lost serial device: released at once, then opened again every two seconds with the
    // same settings until it opens. A deliberate Close or Reconnect ends the retries.
    void ComPort1DeviceLost(TComPort* Sender, const std::string& Reason);
    void PortRetryTimer();
    // Game port poller: one query of the joystick's buttons.
    void TimeGameportTimer();

    // Display: rebuilds both lines when the redraw flag is set.
    void MyOnIdle(bool& Done);

    // Settings model.
    void ReadSettings();
    void SaveSettings();

    // Where the decoder reports intervals; none until the quality window exists.
    IntervalPlot* FQuality = nullptr;
    // Told of every minute mark; none in the program itself.
    MinuteMarkObserver* FMinuteObserver = nullptr;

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
    SYSTEMTIME FLastGood{};
    SYSTEMTIME FDisplayTime{};
    int32_t FWatchdogTicks = 0;

    // Clock setter.
    double FClockDiff = 0.0;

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

    SettingsFile Ini;

  private:
    void InitialValues();
    void RestoreWindowPosition();
    void RestartWatchdog();
    void StopPortRecovery();
    std::ostream& Log();
    void Decode(const EdgeStamp& seen);
    void ClearMinute();
    void MinuteMark(int32_t interval);
    void EvaluateMinute(MinuteMarkReport& report);
    void Report(int32_t milliseconds, int32_t second);
    int32_t MilliSecSinceMidnight();

    MainFormServices svc_;
};

// Enables or disables the named privilege of this process; only "SeSystemtimePrivilege" is
// known. True when the adjustment succeeded.
bool SetPrivilege(SystemTimePrivilege& privilege, const std::string& name, bool enable);
