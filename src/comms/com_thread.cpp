#include "comms/com_thread.h"

#include "comms/com_port.h"
#include "platform/edge_stamper.h"
#include "platform/hand_over.h"
#include "platform/thread_priority.h"

namespace {

// Comm mask bit of each TEvent, in ordinal order.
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
    FStopEvent = device.CreateStopEvent();
    device.SetCommMask(FComPort.FHandle, CommMask(FComPort.Events));
    ThreadPriority& priority = FComPort.FServices.priority;
    FThread.Start([this, &priority] {
        priority.RaiseCurrentThread();
        Execute();
    });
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
    for (;;) {
        const CommWaitResult result = device.WaitCommEvent(handle, *FStopEvent, FEventMask);
        if (result == CommWaitResult::Stopped || result == CommWaitResult::Failed) {
            break;
        }
        if (result == CommWaitResult::Event) {
            // Timed here, not when the user-interface thread gets to it: a busy desktop
            // would otherwise add its delay to every interval.
            if (EdgeStamper* stamper = FComPort.FServices.stamper) {
                FStamp = stamper->Stamp();
            }
            // An exception of a handler comes back here and ends the thread.
            FComPort.FServices.handOver.Synchronize([this] { DispatchEvents(); });
        }
    }
    // Pending reads end and the input queue is emptied.
    device.PurgeComm(handle, PURGE_RXABORT | PURGE_RXCLEAR);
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
