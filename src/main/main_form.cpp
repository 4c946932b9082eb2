#include "main/main_form.h"

#include "platform/timer.h"

TMainForm::TMainForm(const MainFormServices& services) : TMainForm(services, NoWindowModes()) {}

TMainForm::TMainForm(const MainFormServices& services, const WindowModeServices& modes)
    : ComPort1(services.comPort), Ini(services.files), svc_(services), modes_(modes) {
    // The watchdog ticks once a second from creation on.
    svc_.timer1.OnTimer = [this] { Timer1Timer(); };
    svc_.timer1.SetInterval(1000);
    svc_.timer1.SetEnabled(true);
    // The game port poller waits, disabled, until the game port is chosen as the source.
    svc_.timeGameport.OnTimer = [this] { TimeGameportTimer(); };
    svc_.timeGameport.SetInterval(25);

    // The serial port as the window declares it; start-up resets all but the flow control
    // and the event bindings.
    ComPort1.BaudRate = br300;
    ComPort1.FlowControl = fcRtsCts;
    ComPort1.Events = EventBit(evRxChar) | EventBit(evRing) | EventBit(evCTS) | EventBit(evDSR) |
                      EventBit(evRLSD);
    ComPort1.EnableDTR = false;
    ComPort1.EnableRTS = RTS_On;
    ComPort1.WriteBufSize = 50;
    ComPort1.ReadBufSize = 100;
    ComPort1.OnRxChar = [this](TComPort* sender, int32_t anz) { ComPort1RxChar(sender, anz); };
    ComPort1.OnRing = [this](TComPort* sender) { ComPort1Ring(sender); };
    const auto edge = [this](TComPort* sender, bool aktiv) { ComPort1Flanke(sender, aktiv); };
    ComPort1.OnCTS = edge;
    ComPort1.OnDSR = edge;
    ComPort1.OnRLSD = edge;
    ComPort1.OnDeviceLost = [this](TComPort* sender, const std::string& reason) {
        ComPort1DeviceLost(sender, reason);
    };
    if (svc_.portRetry != nullptr) {
        svc_.portRetry->OnTimer = [this] { PortRetryTimer(); };
    }
    if (modes_.areaPoll != nullptr) {
        modes_.areaPoll->OnTimer = [this] { AreaPollTimer(); };
        modes_.areaPoll->SetInterval(kAreaPollInterval);
    }
}
