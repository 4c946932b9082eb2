#include <algorithm>
#include <array>

#include "main/main_form.h"
#include "platform/timer.h"

namespace {

// The comm events that carry the signal, by the chosen input line.
TEvents EventsForInput(int32_t inputLine) {
    switch (inputLine) {
        case 0:
            return EventBit(evRxChar) | EventBit(evCTS);
        case 1:
            return EventBit(evRxChar) | EventBit(evDSR);
        case 2:
            return EventBit(evRxChar) | EventBit(evRing);
        case 3:
            return EventBit(evRxChar) | EventBit(evRLSD);
        default:
            return EventBit(evRxChar) | EventBit(evRing) | EventBit(evCTS) | EventBit(evDSR) |
                   EventBit(evRLSD);
    }
}

}  // namespace

void TMainForm::Reconnect() {
    StopPortRecovery();
    ComPort1.Close();  // nothing to do when closed, but a lost port is forgotten too
    if (FUseGameport) {
        svc_.timeGameport.SetEnabled(true);
        return;
    }
    svc_.timeGameport.SetEnabled(false);
    SetPortFromSettings();
    ComPort1.Open();
}

void TMainForm::SetPortFromSettings() {
    // Without handshake the RTS output keeps the level the user chose, so that it can supply
    // the receiver; DTR likewise.
    ComPort1.FlowControl = fcNone;
    ComPort1.EnableDTR = FDtrOn;
    ComPort1.EnableRTS = FRtsMode;
    ComPort1.Events = EventsForInput(FInputLine);
}

void TMainForm::ComPort1RxChar(TComPort*, int32_t anz) {
    // Received bytes mean nothing to the clock; drain at most one buffer per event.
    if (anz > 0) {
        std::array<char, 100> buffer;
        ComPort1.Read(buffer.data(), std::min<int32_t>(anz, buffer.size()));
    }
}

void TMainForm::ComPort1Flanke(TComPort*, bool) {
    Flanke(ComPort1.EventStamp());
}

void TMainForm::ComPort1Ring(TComPort*) {
    Flanke(ComPort1.EventStamp());
}
