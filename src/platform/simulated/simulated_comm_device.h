#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/comm_device.h"
#include "platform/edge_stamper.h"
#include "platform/simulated/edge_schedule.h"
#include "platform/simulated/line_level.h"
#include "platform/simulated/simulated_line.h"
#include "platform/simulated/wait_clock.h"

namespace simulated_receiver {

// Serial ports 1 to 255 with a receiver on every one of them: the chosen modem input follows
// the simulated signal in real time on `clock`. Opening is exclusive within this device;
// settings are taken and kept but change nothing; no bytes ever arrive. Each edge is reported
// by a wait of its own, so that every change of the line becomes one event even when the
// waiting side falls behind. Stop events made here must not outlive the device.
//
// With a stamper, the edges take the road of a real receiver's: a thread of the port's own
// sleeps until each is due, stamps it as it wakes and wakes the waiting thread in turn, as the
// kernel wakes a port's TIOCMIWAIT thread. Without one, the waiting thread sleeps until the
// edge itself (a test's virtual time plays on one thread then).
class SimulatedCommDevice : public CommDevice {
  public:
    static constexpr int kFirstPort = 1;
    static constexpr int kLastPort = 255;

    SimulatedCommDevice(SimulatedLine line, const SimulatedSignal& signal, WaitClock& clock,
                        EdgeStamper* stamper = nullptr);
    ~SimulatedCommDevice() override;
    SimulatedCommDevice(const SimulatedCommDevice&) = delete;
    SimulatedCommDevice& operator=(const SimulatedCommDevice&) = delete;

    // Moves the receiver to another input, as after a change of the settings; a wait in
    // progress reports the next edge on the new line.
    void SetLine(SimulatedLine line);
    // The last DCB set on `handle`, if any.
    std::optional<DCB> CommState(CommHandle handle) const;

    CommHandle OpenPort(int number) override;
    bool PortAvailable(int number) override;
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
    class StopEvent;

    struct Port {
        Port(int portNumber, const SimulatedSignal& signal) : number(portNumber), edges(signal) {}
        int number;
        EdgeSchedule edges;  // those not yet reported
        uint32_t mask = 0;
        std::optional<DCB> dcb;
        COMMTIMEOUTS timeouts{};
        uint32_t inQueue = 0;
        uint32_t outQueue = 0;
        std::deque<EdgeStamp> seen;  // edges the line thread stamped, not yet reported
        EdgeStamp stamp;             // of the edge the last wait reported
        std::thread line;            // with a stamper: started by the first wait
        bool closing = false;
    };

    // The port's line thread, under the lock: stamps each edge as it falls due.
    void Watch(std::unique_lock<std::mutex>& lock, Port& port);
    void EndLine(std::unique_lock<std::mutex>& lock, Port& port);

    // The open port of `handle`, or null with EBADF as the error. Under the lock.
    Port* Find(CommHandle handle);
    const Port* Find(CommHandle handle) const;
    bool IsOpen(int number) const;
    // ENOENT for a number outside the ports; EBUSY for one open now. Under the lock.
    bool CanOpen(int number) const;

    const SimulatedSignal signal_;
    WaitClock& clock_;
    EdgeStamper* const stamper_;

    mutable std::mutex mutex_;
    SimulatedLine line_;
    uint32_t event_;
    std::condition_variable wake_;  // stop events, mask changes, closing, the clock's advance
    std::map<CommHandle, Port> ports_;
    CommHandle nextHandle_ = 1;
    LineLevel level_;  // the line as it is now, for the port status
};

}  // namespace simulated_receiver
