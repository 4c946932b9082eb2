/*
 * Opens, programs and closes one serial port through a device interface with Win32-like calls, and
 * passes its events to optional handlers. Open gets a handle, applies the line settings and starts
 * the thread; Disconnect ends the thread before it releases the handle. FConnected tells whether
 * both are held. FLost remembers a device that went away, across failed attempts to reopen it,
 * until Open succeeds or Close is called. The settings fields take effect when ApplySettings next
 * runs, and an event without a handler is dropped.
 */
#include "comms/com_port.h"

#include <stdexcept>

#include "comms/com_thread.h"
#include "platform/error_reporter.h"

namespace {

const char kPortName[] = "\\\\.\\COM";

// The message a range check gives.
std::range_error RangeError() {
    return std::range_error("Range check error");
}

}  // namespace

TComPort::TComPort(const ComPortServices& services) : FServices(services) {}

TComPort::~TComPort() {
    try {
        // Disconnect gives up the thread and the handle before it calls OnClose, so a handler that
        // throws leaves neither behind.
        Close();
    } catch (const std::exception& e) {
        // An OnClose handler failed while the port went away; the program goes on.
        FServices.reporter.ShowException(e.what());
    }
}

void TComPort::Create() {
    // Forgetting an open handle would leave the port held and its thread running.
    Close();
    BaudRate = br19200;
    Port = 1;
    Parity = prNone;
    StopBits = sbOneStopBit;
    FDataBits = 8;
    Events = kAllEvents;
    EnableDTR = true;
    EnableRTS = RTS_Handshake;
    WriteBufSize = 2048;
    ReadBufSize = 2048;
    FHandle = INVALID_HANDLE_VALUE;
    FConnected = false;
}

std::string TComPort::LastErrorText() {
    return FServices.device.LastErrorText();
}

bool TComPort::OpenHandle() {
    FHandle = FServices.device.OpenPort(Port);
    return HandleValid();
}

bool TComPort::HandleValid() const {
    return FHandle != INVALID_HANDLE_VALUE;
}

void TComPort::ReleaseHandle() {
    if (HandleValid()) {
        FServices.device.CloseHandle(FHandle);
        FHandle = INVALID_HANDLE_VALUE;
    }
}

void TComPort::Open() {
    // A failed attempt leaves a lost device lost, so that whoever retries goes on.
    const bool lost = FLost;
    // Not Close, which would clear FLost. The OnClose handler run from here may still call Close,
    // so the saved value is put back afterwards.
    Disconnect();
    FLost = lost;
    if (!OpenHandle()) {
        FConnected = false;
        throw EComHandle("Schnittstelle kann nicht geöffnet werden: " + std::string(kPortName) +
                         std::to_string(Port) + " Error=" + LastErrorText());
    }
    try {
        ApplySettings();
        // Comes after ApplySettings, so the thread starts on a port that is already programmed.
        FThread = std::make_unique<TComThread>(*this);
    } catch (...) {
        // A port that failed to open is not left held by this program.
        ReleaseHandle();
        throw;
    }
    // Set before OnOpen runs: if that handler throws, the port counts as open and a later Close
    // still releases it.
    FConnected = true;
    FLost = false;
    if (OnOpen) {
        OnOpen(this);
    }
}

void TComPort::ApplySettings() {
    // The default 2048 gives 512. XonLim has 16 bits, so 262143 (65535) is the largest size that
    // passes and 262144 (65536) is refused. Division rounds toward zero, so -3 gives 0 and passes
    // here; the check before SetupComm catches it.
    const int32_t xonLimit = WriteBufSize / 4;
    if (xonLimit < 0 || xonLimit > 0xFFFF) {
        throw RangeError();
    }
    DCB dcb{};
    dcb.DCBlength = sizeof(DCB);
    dcb.BaudRate = BaudRateValue();
    dcb.fBinary = 1;
    dcb.fParity = 0;
    dcb.fOutxCtsFlow = FlowControl == fcRtsCts ? 1 : 0;
    dcb.fOutxDsrFlow = FlowControl == fcDtrDsr ? 1 : 0;
    if (FlowControl == fcDtrDsr) {
        dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
    } else {
        dcb.fDtrControl = EnableDTR ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
    }
    dcb.fOutX = FlowControl == fcXonXoff ? 1 : 0;
    dcb.fInX = dcb.fOutX;
    if (FlowControl == fcRtsCts) {
        dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
    } else {
        // Handshaking is chosen by FlowControl alone. Without fcRtsCts, any EnableRTS but RTS_On,
        // including the RTS_Handshake that Create sets, switches the line off.
        dcb.fRtsControl = EnableRTS == RTS_On ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
    }
    dcb.XonLim = static_cast<uint16_t>(xonLimit);
    dcb.XoffLim = 1;
    dcb.ByteSize = FDataBits;
    dcb.Parity = static_cast<uint8_t>(Parity);
    dcb.StopBits = static_cast<uint8_t>(StopBits);
    dcb.XonChar = 17;
    dcb.XoffChar = 19;
    if (!FServices.device.SetCommState(FHandle, dcb)) {
        // The error text is read while the exception is built, before Open's catch block closes
        // the handle and could change the last error.
        throw EComState("Fehler bei setzen des Com Status: " + LastErrorText());
    }

    COMMTIMEOUTS timeouts{};
    if (!FServices.device.GetCommTimeouts(FHandle, timeouts)) {
        throw EComState("Fehler bei lesen des Com Timeout: " + LastErrorText());
    }
    timeouts.ReadIntervalTimeout = MAXDWORD;  // a read returns at once with what is buffered
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    // Milliseconds per byte, in integer division: 9600 / 300 + 1 is 33, and 9600 / 19200 + 1 is 1,
    // where the + 1 keeps the result from being 0. With the constant below, ten bytes at 300 baud
    // may take 430 ms.
    timeouts.WriteTotalTimeoutMultiplier = 9600 / BaudRateValue() + 1;
    timeouts.WriteTotalTimeoutConstant = 100;
    if (!FServices.device.SetCommTimeouts(FHandle, timeouts)) {
        throw EComState("Fehler bei setzen des Com Timeout: " + LastErrorText());
    }

    if (WriteBufSize < 0 || ReadBufSize < 0) {
        throw RangeError();
    }
    if (!FServices.device.SetupComm(FHandle, static_cast<uint32_t>(ReadBufSize),
                                    static_cast<uint32_t>(WriteBufSize))) {
        throw EComState("Fehler bei Einstellen der Com Schnittstelle: " + LastErrorText());
    }
}

void TComPort::Close() {
    FLost = false;
    Disconnect();
}

void TComPort::Disconnect() {
    if (!FConnected) {
        return;
    }
    // The thread ends (its hand-overs still served meanwhile) before the handle goes.
    struct Closing {
        // Bound to FClosing, which the declaration sets to true. The destructor clears it even
        // when OnClose throws; otherwise later device losses would be ignored.
        bool& flag;
        ~Closing() { flag = false; }
    } closing{FClosing = true};
    FThread.reset();
    ReleaseHandle();
    // Cleared before OnClose, so a handler that calls Close again returns at once instead of
    // recursing.
    FConnected = false;
    if (OnClose) {
        OnClose(this);
    }
}

bool TComPort::PortValid(int32_t Number) {
    // Only 1 to 255 are port numbers here; the device is not asked about others. ValidPorts
    // applies the same range.
    if (Number <= 0 || Number >= 256) {
        return false;
    }
    return FServices.device.PortAvailable(Number);
}

std::vector<int32_t> TComPort::ValidPorts() {
    std::vector<int32_t> numbers;
    for (int number : FServices.device.AvailablePorts()) {
        if (number > 0 && number < 256) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

uint32_t TComPort::BaudRateValue() const {
    switch (BaudRate) {
        case br110:
            return 110;
        case br300:
            return 300;
        case br600:
            return 600;
        case br1200:
            return 1200;
        case br2400:
            return 2400;
        case br4800:
            return 4800;
        case br9600:
            return 9600;
        case br14400:
            return 14400;
        case br19200:
            return 19200;
        case br38400:
            return 38400;
        case br56000:
            return 56000;
        case br57600:
            return 57600;
        default:
            // Any value not listed ends up here, so the result is never 0 and ApplySettings can
            // divide by it.
            return 115200;
    }
}

int32_t TComPort::Read(void* Buffer, int32_t Count) {
    // Converted to unsigned, -1 would ask for 4294967295 bytes. The result can be smaller than
    // Count, even 0, since reads do not wait for data.
    if (Count < 0) {
        throw RangeError();
    }
    uint32_t bytesRead = 0;
    if (!FServices.device.ReadFile(FHandle, Buffer, static_cast<uint32_t>(Count), bytesRead)) {
        throw EComState("Fehler bei lesen aus Com Schnittstelle: " + LastErrorText());
    }
    return static_cast<int32_t>(bytesRead);
}

void TComPort::SetDataBits(uint8_t Value) {
    if (Value == FDataBits) {
        return;
    }
    // Clamps to 5 to 8: 9 becomes 8 and 4 becomes 5. An open port keeps its old setting until it
    // is opened again.
    FDataBits = Value > 8 ? 8 : Value < 5 ? 5 : Value;
}

void TComPort::DoRxChar(int32_t anz) {
    if (OnRxChar) {
        OnRxChar(this, anz);
    }
}

void TComPort::DoTxEmpty() {
    if (OnTxEmpty) {
        OnTxEmpty(this);
    }
}

void TComPort::DoBreak() {
    if (OnBreak) {
        OnBreak(this);
    }
}

void TComPort::DoRing() {
    if (OnRing) {
        OnRing(this);
    }
}

void TComPort::DoCTS(bool aktiv) {
    if (OnCTS) {
        OnCTS(this, aktiv);
    }
}

void TComPort::DoDSR(bool aktiv) {
    if (OnDSR) {
        OnDSR(this, aktiv);
    }
}

void TComPort::DoRLSD(bool aktiv) {
    if (OnRLSD) {
        OnRLSD(this, aktiv);
    }
}

void TComPort::DoError(int32_t Errors) {
    if (OnError) {
        OnError(this, Errors);
    }
}

void TComPort::DoDeviceLost(const std::string& reason) {
    // A loss reported while Disconnect is ending the thread, or from within OnClose, is part of
    // closing and must not mark the port as lost.
    if (FClosing) {
        return;
    }
    // Set before the handler, so an Open called from there already carries the mark on. FConnected
    // stays true: the handle and the thread are kept until Open or Close disconnects.
    FLost = true;
    if (OnDeviceLost) {
        OnDeviceLost(this, reason);
    }
}

void TComPort::DoRxFlag() {
    if (OnRxFlag) {
        OnRxFlag(this);
    }
}
