#include <memory>

#include "comms/port_list.h"
#include "main/main_form.h"
#include "main/settings_dialogs.h"
#include "platform/timer.h"

namespace {

constexpr int kInputRows = 5;  // CTS, DSR, RING, CD, ANY
constexpr int kJoyNrRows = 2;

// The selected row, or `previous` when the box's text names no row.
int32_t RowOr(int row, int rows, int32_t previous) {
    return row >= 0 && row < rows ? row : previous;
}

}  // namespace

void TMainForm::MenSchnittstelleClick() {
    if (svc_.dialogs == nullptr) {
        return;
    }
    // No edges while the dialog is open, and the port in use is listed as free like any
    // other. A lost port is not looked for meanwhile either, but it stays lost.
    const bool lost = ComPort1.Lost();
    const int32_t lostPort = ComPort1.Port;
    StopPortRecovery();
    svc_.timeGameport.SetEnabled(false);
    if (lost) {
        ComPort1.Disconnect();
    } else if (ComPort1.Connected()) {
        ComPort1.Close();
    }
    {
        std::unique_ptr<TCommFrmDCFView> dialog = svc_.dialogs->CreateCommFrmDCF();
        dialog->SetInputIndex(FInputLine);
        dialog->SetJoyNrIndex(FJoystickNr);
        const PortList ports = BuildPortList(ComPort1, ComPort1.Port);
        dialog->ClearPorts();
        for (const std::string& row : ports.rows) {
            dialog->AddPort(row);
        }
        dialog->SetPortIndex(ports.selected);
        dialog->SetRts(FRtsMode == RTS_On);
        dialog->SetDtr(FDtrOn);
        dialog->SetGameport(FUseGameport);
        if (dialog->ShowModal()) {
            FUseGameport = dialog->Gameport();
            FInputLine = RowOr(dialog->InputIndex(), kInputRows, FInputLine);
            FJoystickNr = RowOr(dialog->JoyNrIndex(), kJoyNrRows, FJoystickNr);
            ComPort1.Port = ports.NumberAt(dialog->PortIndex(), ComPort1.Port);
            FRtsMode = dialog->Rts() ? RTS_On : RTS_Off;
            FDtrOn = dialog->Dtr();
            SaveSettings();
        }
    }
    // Still the lost port: looking for it goes on, without a message while it stays away.
    if (lost && !FUseGameport && ComPort1.Port == lostPort) {
        ResumePortRecovery();
        return;
    }
    // Also after the close button: the source the settings now name starts again.
    Reconnect();
}
