#include "comms/com_thread.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "comms/com_errors.h"
#include "comms/com_port.h"
#include "platform/edge_stamper.h"
#include "platform/error_text.h"
#include "platform/hand_over.h"
#include "platform/thread_priority.h"

namespace {

// Comm mask bit of each TEvent, in ordinal order.
// A wait that failed with one of these found the device gone: unplugged or hung up.
bool DeviceGone(int error) {
    return error == EIO || error == ENXIO || error == ENODEV;
}

// A system failure as the port's own error, in its words.
EComState PortError(const char* what, const std::system_error& e) {
    const int code = e.code().value();
    return EComState(std::string(what) + FormatErrorText(code, std::strerror(code)));
}

constexpr uint32_t kMaskBits[] = {EV_RXCHAR, EV_TXEMPTY, EV_RXFLAG, EV_RING, EV_BREAK,
                                  EV_CTS,    EV_DSR,     EV_ERR,    EV_RLSD};

}  // namespace

uint32_t TComThread::CommMask(TEvents events) {
    uint32_t mask = 0;
    for (int e = evRxChar; e <= evRLSD; ++e) {
        if ((events & EventBit(static_cast<TEvent>(e))) != 0) {
            mask |= kMaskBits[e];
        }
    }
    return mask;
}

TComThread::TComThread(TComPort& Port)
    : FComPort(Port), FThread(Port.FServices.handOver, Port.FServices.reporter) {
    CommDevice& device = FComPort.FServices.device;
    try {
        FStopEvent = device.CreateStopEvent();
    } catch (const std::system_error& e) {
        throw PortError("Fehler bei Erzeugen des Com Stop-Ereignisses: ", e);
    }
    device.SetCommMask(FComPort.FHandle, CommMask(FComPort.Events));
    ThreadPriority& priority = FComPort.FServices.priority;
    try {
        FThread.Start([this, &priority] {
            priority.RaiseCurrentThread();
            Execute();
        });
    } catch (const std::system_error& e) {
        throw PortError("Fehler bei Starten des Com Threads: ", e);
    }
}

TComThread::~TComThread() {
    Stop();
}

void TComThread::Stop() {
    FStopEvent->Set();
    FThread.WaitFor();
}

void TComThread::Execute() {
    CommDevice& device = FComPort.FServices.device;
    const CommHandle handle = FComPort.FHandle;
    int failure = 0;
    std::string reason;
    for (;;) {
        const CommWaitResult result = device.WaitCommEvent(handle, *FStopEvent, FEventMask);
        if (result == CommWaitResult::Stopped) {
            break;
        }
        if (result == CommWaitResult::Failed) {
            // The error number belongs to this thread.
            failure = device.GetLastError();
            reason = device.LastErrorText();
            break;
        }
        if (result == CommWaitResult::Event) {
            // Timed by the device's own woken thread where it has one, else here; never when
            // the user-interface thread gets to it: a busy desktop would otherwise add its
            // delay to every interval.
            FStamp = device.EventStamp(handle);
            EdgeStamper* stamper = FComPort.FServices.stamper;
            if (!FStamp.valid && stamper != nullptr) {
                FStamp = stamper->Stamp();
            }
            // An exception of a handler comes back here and ends the thread.
            FComPort.FServices.handOver.Synchronize([this] { DispatchEvents(); });
        }
    }
    // Pending reads end and the input queue is emptied.
    device.PurgeComm(handle, PURGE_RXABORT | PURGE_RXCLEAR);
    if (DeviceGone(failure)) {
        FComPort.FServices.handOver.Synchronize([this, &reason] { FComPort.DoDeviceLost(reason); });
    }
}

void TComThread::DispatchEvents() {
    FComPort.FEventStamp = FStamp;
    struct Unstamp {
        TComPort& port;
        ~Unstamp() { port.FEventStamp = EdgeStamp{}; }
    } unstamp{FComPort};
    uint32_t errors = 0;
    COMSTAT status;
    FComPort.FServices.device.ClearCommError(FComPort.FHandle, errors, status);
    if ((FEventMask & EV_ERR) != 0 || errors != 0) {
        FComPort.DoError(static_cast<int32_t>(errors));
    }
    if ((FEventMask & EV_RXCHAR) != 0) {
        FComPort.DoRxChar(static_cast<int32_t>(status.cbInQue));
    }
    if ((FEventMask & EV_TXEMPTY) != 0) {
        FComPort.DoTxEmpty();
    }
    if ((FEventMask & EV_BREAK) != 0) {
        FComPort.DoBreak();
    }
    if ((FEventMask & EV_RING) != 0) {
        FComPort.DoRing();
    }
    if ((FEventMask & EV_CTS) != 0) {
        FComPort.DoCTS(status.fCtsHold);
    }
    if ((FEventMask & EV_DSR) != 0) {
        FComPort.DoDSR(status.fDsrHold);
    }
    if ((FEventMask & EV_RXFLAG) != 0) {
        FComPort.DoRxFlag();
    }
    if ((FEventMask & EV_RLSD) != 0) {
        FComPort.DoRLSD(status.fRlsdHold);
    }
}
