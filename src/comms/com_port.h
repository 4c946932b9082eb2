#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comms/com_errors.h"
#include "comms/com_types.h"
#include "platform/comm_device.h"
#include "platform/edge_stamp.h"

class CommFormFactory;
class EdgeStamper;
class ErrorReporter;
class HandOver;
class TComPort;
class TComThread;
class ThreadPriority;

using TComNotifyEvent = std::function<void(TComPort* Sender)>;
using TRxCharEvent = std::function<void(TComPort* Sender, int32_t anz)>;
using TNotifyAktivEvent = std::function<void(TComPort* Sender, bool aktiv)>;
using TErrorEvent = std::function<void(TComPort* Sender, int32_t Errors)>;
using TDeviceLostEvent = std::function<void(TComPort* Sender, const std::string& Reason)>;

// What the port component works through.
struct ComPortServices {
    CommDevice& device;
    HandOver& handOver;       // served by the user-interface thread
    ErrorReporter& reporter;  // tells the user of an exception that ended the event thread
    ThreadPriority& priority;
    CommFormFactory* forms = nullptr;  // the settings dialog; none: SettingsDialog is false
    // Times each completed wait on the event thread (and the game port's polls); none: events
    // carry unstamped edges, timed when their handlers run.
    EdgeStamper* stamper = nullptr;
};

// One serial port: opens it exclusively, programs the line from the properties below, and
// runs an event thread whose comm events are raised as the On... events on the
// user-interface thread. Every method is called on the user-interface thread. Properties act
// at the next Open.
class TComPort {
  public:
    explicit TComPort(const ComPortServices& services);
    // Closes an open port.
    ~TComPort();
    TComPort(const TComPort&) = delete;
    TComPort& operator=(const TComPort&) = delete;

    // Gives every property that has a construction value that value again; FlowControl and
    // the event handlers keep theirs. An open port is closed first.
    void Create();

    // (Re)opens the port with the current properties and starts the event thread. Throws
    // EComHandle or EComState, and std::range_error for queue sizes out of range.
    void Open();
    // Ends the event thread and releases the port; nothing more when the port is not open.
    // A deliberate close: a lost device is no longer lost.
    void Close();
    // As Close, but a lost device stays lost, so that whoever retries it goes on later.
    void Disconnect();
    // True when port `Number` is there and no program is known to hold it; no device is
    // opened to tell (see CommDevice::PortAvailable).
    bool PortValid(int32_t Number);
    // The numbers 1 to 255 for which PortValid holds, in ascending order, told at once.
    std::vector<int32_t> ValidPorts();
    // Bits per second of BaudRate.
    uint32_t BaudRateValue() const;
    // Copies at most `Count` received bytes; returns how many. Throws EComState, and
    // std::range_error for a negative count.
    int32_t Read(void* Buffer, int32_t Count);
    uint8_t DataBits() const { return FDataBits; }
    void SetDataBits(uint8_t Value);
    // Lets the user edit the port's properties; true when the user pressed OK. The port is
    // not reopened here.
    bool SettingsDialog();

    bool Connected() const { return FConnected; }
    // The device went away under the event thread (OnDeviceLost was raised), and neither
    // Close nor a successful Open has been called since.
    bool Lost() const { return FLost; }
    // While an event is raised: when its change was seen, by the device's woken thread or as
    // the wait returned on the event thread. Not valid otherwise.
    const EdgeStamp& EventStamp() const { return FEventStamp; }
    CommHandle Handle() const { return FHandle; }

    // Published properties.
    TBaudRate BaudRate = br19200;
    int32_t Port = 1;
    TParity Parity = prNone;
    TStopBits StopBits = sbOneStopBit;
    TFlowControl FlowControl = fcNone;
    TEvents Events = kAllEvents;
    bool EnableDTR = true;
    TRTSType EnableRTS = RTS_Handshake;
    int32_t WriteBufSize = 2048;  // its quarter is the XON limit
    int32_t ReadBufSize = 2048;
    TRxCharEvent OnRxChar;
    TComNotifyEvent OnTxEmpty;
    TComNotifyEvent OnBreak;
    TComNotifyEvent OnRing;
    TNotifyAktivEvent OnCTS;
    TNotifyAktivEvent OnDSR;
    TNotifyAktivEvent OnRLSD;
    TComNotifyEvent OnRxFlag;
    TErrorEvent OnError;
    TComNotifyEvent OnOpen;
    TComNotifyEvent OnClose;
    // The event thread ended because the device is gone (unplugged, hung up). Raised on the
    // user-interface thread while the event thread waits for it, so the handler must not
    // close or open the port; the port stays Connected until closed.
    TDeviceLostEvent OnDeviceLost;

  private:
    friend class TComThread;

    bool OpenHandle();
    bool HandleValid() const;
    void ReleaseHandle();
    void ApplySettings();
    std::string LastErrorText();

    // Dispatch for the event thread: each calls its handler if one is assigned.
    void DoRxChar(int32_t anz);
    void DoTxEmpty();
    void DoBreak();
    void DoRing();
    void DoCTS(bool aktiv);
    void DoDSR(bool aktiv);
    void DoRLSD(bool aktiv);
    void DoError(int32_t Errors);
    void DoRxFlag();
    void DoDeviceLost(const std::string& reason);

    ComPortServices FServices;
    uint8_t FDataBits = 8;
    CommHandle FHandle = INVALID_HANDLE_VALUE;
    std::unique_ptr<TComThread> FThread;
    bool FConnected = false;
    bool FLost = false;
    bool FClosing = false;  // a loss reported while the thread is being ended is no loss
    EdgeStamp FEventStamp;
};
