#include <exception>
#include <iostream>

#include "main/main_form.h"
#include "platform/timer.h"

namespace {

constexpr int kPortRetryMs = 2000;

}  // namespace

std::ostream& TMainForm::Log() {
    return svc_.log != nullptr ? *svc_.log : std::cerr;
}

void TMainForm::StopPortRecovery() {
    if (svc_.portRetry != nullptr) {
        svc_.portRetry->SetEnabled(false);
    }
}

void TMainForm::ResumePortRecovery() {
    if (svc_.portRetry == nullptr) {
        Reconnect();
        return;
    }
    SetPortFromSettings();
    svc_.portRetry->SetInterval(0);
    svc_.portRetry->SetEnabled(true);
}

void TMainForm::ComPort1DeviceLost(TComPort*, const std::string& Reason) {
    Log() << "Vardel: Schnittstelle COM" << ComPort1.Port << " verloren (" << Reason
          << "), neuer Versuch alle " << kPortRetryMs / 1000 << " s" << std::endl;
    if (svc_.portRetry == nullptr) {
        return;
    }
    // The event thread is still waiting for this handler: the port is released on the first
    // tick, at once, so that a re-plugged adapter can get its old device name back.
    svc_.portRetry->SetInterval(0);
    svc_.portRetry->SetEnabled(true);
}

void TMainForm::PortRetryTimer() {
    Timer& retry = *svc_.portRetry;
    if (!ComPort1.Lost()) {
        retry.SetEnabled(false);  // closed or reconnected on purpose meanwhile
        return;
    }
    retry.SetInterval(kPortRetryMs);
    try {
        ComPort1.Open();
    } catch (const std::exception&) {
        return;  // still gone; no message box for a retry
    }
    retry.SetEnabled(false);
    Log() << "Vardel: Schnittstelle COM" << ComPort1.Port << " wieder verbunden" << std::endl;
}
