#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/edge_stamp.h"

// A serial port as the port component drives it. The values keep the shapes the component was
// written against (device control block, time-outs, comm mask and error bits), so that the
// component's tables hold exactly; an implementation translates them for its system.

// An open port; INVALID_HANDLE_VALUE when none is open.
using CommHandle = intptr_t;
inline constexpr CommHandle INVALID_HANDLE_VALUE = -1;

// Control values of the DTR and RTS outputs in a DCB.
inline constexpr uint32_t DTR_CONTROL_DISABLE = 0;
inline constexpr uint32_t DTR_CONTROL_ENABLE = 1;
inline constexpr uint32_t DTR_CONTROL_HANDSHAKE = 2;
inline constexpr uint32_t RTS_CONTROL_DISABLE = 0;
inline constexpr uint32_t RTS_CONTROL_ENABLE = 1;
inline constexpr uint32_t RTS_CONTROL_HANDSHAKE = 2;
inline constexpr uint32_t RTS_CONTROL_TOGGLE = 3;

// Device control block: everything that programs the line.
struct DCB {
    uint32_t DCBlength;
    uint32_t BaudRate;
    uint32_t fBinary : 1;
    uint32_t fParity : 1;  // check the parity of received characters
    uint32_t fOutxCtsFlow : 1;
    uint32_t fOutxDsrFlow : 1;
    uint32_t fDtrControl : 2;
    uint32_t fDsrSensitivity : 1;
    uint32_t fTXContinueOnXoff : 1;
    uint32_t fOutX : 1;
    uint32_t fInX : 1;
    uint32_t fErrorChar : 1;
    uint32_t fNull : 1;
    uint32_t fRtsControl : 2;
    uint32_t fAbortOnError : 1;
    uint32_t fDummy2 : 17;
    uint16_t wReserved;
    uint16_t XonLim;
    uint16_t XoffLim;
    uint8_t ByteSize;
    uint8_t Parity;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t StopBits;  // 0 one, 1 one and a half, 2 two
    char XonChar;
    char XoffChar;
    char ErrorChar;
    char EofChar;
    char EvtChar;
    uint16_t wReserved1;

    friend bool operator==(const DCB&, const DCB&) = default;
};
static_assert(sizeof(DCB) == 28, "DCBlength is the size of the record");

// Time-outs of reads and writes in milliseconds.
struct COMMTIMEOUTS {
    uint32_t ReadIntervalTimeout;
    uint32_t ReadTotalTimeoutMultiplier;
    uint32_t ReadTotalTimeoutConstant;
    uint32_t WriteTotalTimeoutMultiplier;
    uint32_t WriteTotalTimeoutConstant;

    friend bool operator==(const COMMTIMEOUTS&, const COMMTIMEOUTS&) = default;
};

inline constexpr uint32_t MAXDWORD = 0xFFFFFFFFu;

// Port status as ClearCommError fills it in.
struct COMSTAT {
    bool fCtsHold = false;
    bool fDsrHold = false;
    bool fRlsdHold = false;
    uint32_t cbInQue = 0;  // bytes waiting in the input queue
    uint32_t cbOutQue = 0;
};

// Comm mask and event bits.
inline constexpr uint32_t EV_RXCHAR = 0x0001;
inline constexpr uint32_t EV_RXFLAG = 0x0002;
inline constexpr uint32_t EV_TXEMPTY = 0x0004;
inline constexpr uint32_t EV_CTS = 0x0008;
inline constexpr uint32_t EV_DSR = 0x0010;
inline constexpr uint32_t EV_RLSD = 0x0020;
inline constexpr uint32_t EV_BREAK = 0x0040;
inline constexpr uint32_t EV_ERR = 0x0080;
inline constexpr uint32_t EV_RING = 0x0100;

// Line-error flags of ClearCommError.
inline constexpr uint32_t CE_RXOVER = 0x0001;    // input queue overflow
inline constexpr uint32_t CE_OVERRUN = 0x0002;   // character lost in the hardware
inline constexpr uint32_t CE_RXPARITY = 0x0004;  // parity error
inline constexpr uint32_t CE_FRAME = 0x0008;     // framing error
inline constexpr uint32_t CE_BREAK = 0x0010;     // break received

// Flags of PurgeComm.
inline constexpr uint32_t PURGE_TXABORT = 0x0001;
inline constexpr uint32_t PURGE_RXABORT = 0x0002;
inline constexpr uint32_t PURGE_TXCLEAR = 0x0004;
inline constexpr uint32_t PURGE_RXCLEAR = 0x0008;

// Ends waits for comm events. Once set it stays set: the wait it is given to returns, and so
// does every later one. Set may be called from any thread.
class CommStopEvent {
  public:
    virtual ~CommStopEvent() = default;
    virtual void Set() = 0;
};

enum class CommWaitResult {
    Event,    // events of the comm mask occurred; eventMask names them
    Dropped,  // the wait completed but its result could not be fetched; wait again
    Stopped,  // the stop event is set
    Failed,   // the wait itself failed; waiting again will not help
};

// Calls on one handle may come from two threads at once: WaitCommEvent from the port's event
// thread, everything else from the user-interface thread. Each call that fails returns false
// (or INVALID_HANDLE_VALUE, CommWaitResult::Failed) and leaves its error number for
// GetLastError and LastErrorText on the calling thread.
class CommDevice {
  public:
    virtual ~CommDevice() = default;

    // Opens port `number` with exclusive access (no other open, in this program or another,
    // succeeds until it is closed).
    virtual CommHandle OpenPort(int number) = 0;
    // True when port `number` is there and no program is known to hold it. Opens no device:
    // opening a terminal moves its output lines. A port held in a way that shows only when
    // it is opened may still fail OpenPort.
    virtual bool PortAvailable(int number) = 0;
    // The numbers 1 to 255 for which PortAvailable holds, in ascending order.
    virtual std::vector<int> AvailablePorts() {
        std::vector<int> numbers;
        for (int number = 1; number <= 255; ++number) {
            if (PortAvailable(number)) {
                numbers.push_back(number);
            }
        }
        return numbers;
    }

    virtual bool SetCommState(CommHandle handle, const DCB& dcb) = 0;
    virtual bool GetCommTimeouts(CommHandle handle, COMMTIMEOUTS& timeouts) = 0;
    virtual bool SetCommTimeouts(CommHandle handle, const COMMTIMEOUTS& timeouts) = 0;
    // Sizes of the driver's input and output queues in bytes.
    virtual bool SetupComm(CommHandle handle, uint32_t inQueue, uint32_t outQueue) = 0;
    // The events (EV_ bits) that WaitCommEvent waits for.
    virtual bool SetCommMask(CommHandle handle, uint32_t mask) = 0;

    // A stop event for WaitCommEvent; never null (throws std::system_error when the system
    // cannot make one).
    virtual std::unique_ptr<CommStopEvent> CreateStopEvent() = 0;
    // Waits for the next events of the comm mask or for `stop`, whichever comes first. Events
    // that happened since the last wait returned count: none is lost between two waits.
    virtual CommWaitResult WaitCommEvent(CommHandle handle, CommStopEvent& stop,
                                         uint32_t& eventMask) = 0;
    // When the events of the last wait on `handle` that reported some were seen: stamped by
    // the thread the system woke for them, before anything else. Not valid when the device
    // stamps none; the waiting thread then stamps as the wait returns. Called by that thread.
    virtual EdgeStamp EventStamp(CommHandle /*handle*/) { return {}; }

    // The line errors (CE_ bits) since the last call, which clears them, and the port status.
    virtual bool ClearCommError(CommHandle handle, uint32_t& errors, COMSTAT& status) = 0;
    // Copies at most `count` received bytes without waiting for more.
    virtual bool ReadFile(CommHandle handle, void* buffer, uint32_t count, uint32_t& bytesRead) = 0;
    // PURGE_ bits: empties the input and/or output queue.
    virtual bool PurgeComm(CommHandle handle, uint32_t flags) = 0;
    virtual bool CloseHandle(CommHandle handle) = 0;

    // Error number of the last failing call on this thread.
    virtual int GetLastError() = 0;
    // That number, "=", and the system's text for it without trailing blanks, control
    // characters or periods: "2=No such file or directory".
    virtual std::string LastErrorText() = 0;
};
