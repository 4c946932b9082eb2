#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/comm_device.h"
#include "platform/event_log.h"
#include "platform/posix/port_places.h"
#include "platform/posix/posix_calls.h"

// Serial ports as Linux terminal devices. Port numbers resolve through the ports/ folder of
// the program directory, then the default device ranges (see port_path.h). Exclusive access
// is an advisory lock (flock) plus TIOCEXCL. Which ports are available is told from the
// kernel's device information and the lock records found in `places` (see PortScan).
//
// The wait watches the modem inputs with TIOCMIWAIT (on a thread of its own, see
// ModemWatcher), received data and the stop event with poll, and tells which lines changed
// and which line errors occurred from the driver's TIOCGICOUNT counters. A driver that refuses
// TIOCMIWAIT has its lines looked at every 2 ms instead. EV_TXEMPTY and EV_RXFLAG never
// occur: nothing is written through this layer, and a terminal has no event character. Line
// errors and breaks are noticed whenever the wait looks (at received data or a line change).
//
// With a stamper, each wait's events are stamped where the change was first seen: on the
// TIOCMIWAIT thread as it wakes, or, polling, at the poll that found it (2 ms resolution).
//
// The device the kernel uses as its console is never opened nor listed (see IsSystemConsole): it
// fails as a missing device does, and `log`, when given, is told why once.
//
// All system calls go through `calls`. Stop events made here must not outlive the device.
class EdgeStamper;

class PosixCommDevice : public CommDevice {
  public:
    // `programDir` ends in '/'. `stamper` may be null: the waiting thread then stamps.
    explicit PosixCommDevice(std::string programDir, const PosixCalls& calls = RealPosixCalls(),
                             PortPlaces places = {}, EdgeStamper* stamper = nullptr,
                             EventLog* log = nullptr);
    ~PosixCommDevice() override;

    CommHandle OpenPort(int number) override;
    bool PortAvailable(int number) override;
    std::vector<int> AvailablePorts() override;
    bool SetCommState(CommHandle handle, const DCB& dcb) override;
    bool GetCommTimeouts(CommHandle handle, COMMTIMEOUTS& timeouts) override;
    bool SetCommTimeouts(CommHandle handle, const COMMTIMEOUTS& timeouts) override;
    bool SetupComm(CommHandle handle, uint32_t inQueue, uint32_t outQueue) override;
    bool SetCommMask(CommHandle handle, uint32_t mask) override;
    std::unique_ptr<CommStopEvent> CreateStopEvent() override;
    CommWaitResult WaitCommEvent(CommHandle handle, CommStopEvent& stop,
                                 uint32_t& eventMask) override;
    EdgeStamp EventStamp(CommHandle handle) override;
    bool ClearCommError(CommHandle handle, uint32_t& errors, COMSTAT& status) override;
    bool ReadFile(CommHandle handle, void* buffer, uint32_t count, uint32_t& bytesRead) override;
    bool PurgeComm(CommHandle handle, uint32_t flags) override;
    bool CloseHandle(CommHandle handle) override;
    int GetLastError() override;
    std::string LastErrorText() override;

  private:
    struct Port;
    std::shared_ptr<Port> Find(CommHandle handle);
    void Look(Port& port, uint32_t& events, int& error, const EdgeStamp& polled);
    void Release(Port& port);
    // Whether the port's device is the system console, which is never opened or offered.
    bool Console(int number) const;

    const PosixCalls calls_;
    const std::string programDir_;
    const PortPlaces places_;
    EdgeStamper* const stamper_;
    EventLog* const log_;
    std::atomic<bool> consoleLogged_{false};
    std::mutex mutex_;
    std::map<CommHandle, std::shared_ptr<Port>> ports_;
    CommHandle nextHandle_ = 1;
};
