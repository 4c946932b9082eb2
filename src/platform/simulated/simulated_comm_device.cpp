/*
 * Plays the edges of a simulated signal as line-change events on numbered ports. Without a
 * stamper, WaitCommEvent itself sleeps until the next edge of the port's schedule. With one, it
 * starts a line thread for the port, where Watch stamps the edges and queues them in seen for
 * WaitCommEvent to hand out. One mutex guards the ports, their schedules and the stop flags, and
 * all sleepers share wake_, so each wait loop checks its conditions afresh after waking.
 */
#include "platform/simulated/simulated_comm_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/error_text.h"

namespace simulated_receiver {

namespace {

// Kept per thread, as Windows does, so a failure on one thread leaves another's error alone.
thread_local int tLastError = 0;

bool Fail(int error) {
    tLastError = error;
    return false;
}

}  // namespace

// The flag changes under the device's lock, so a waiter that has just found it unset is already
// asleep when the notification comes and cannot miss it. The event refers to its device and must
// not be used after the device is gone.
class SimulatedCommDevice::StopEvent : public CommStopEvent {
  public:
    explicit StopEvent(SimulatedCommDevice& device) : device_(device) {}
    void Set() override {
        {
            std::lock_guard lock(device_.mutex_);
            set_ = true;
        }
        device_.wake_.notify_all();
    }
    bool IsSet() const { return set_; }  // under the device's lock

  private:
    SimulatedCommDevice& device_;
    bool set_ = false;
};

SimulatedCommDevice::SimulatedCommDevice(SimulatedLine line, const SimulatedSignal& signal,
                                         WaitClock& clock, EdgeStamper* stamper)
    : signal_(signal),
      clock_(clock),
      stamper_(stamper),
      line_(line),
      event_(EventOf(line)),
      level_(signal) {}

SimulatedCommDevice::~SimulatedCommDevice() {
    std::unique_lock lock(mutex_);
    for (auto& [handle, port] : ports_) {
        EndLine(lock, port);
    }
}

// Enters and returns with the lock held, but releases it for the join, because Watch needs the
// mutex to see closing and leave. With closing set first, WaitCommEvent fails in the meantime
// instead of starting another thread.
void SimulatedCommDevice::EndLine(std::unique_lock<std::mutex>& lock, Port& port) {
    port.closing = true;
    if (!port.line.joinable()) {
        return;
    }
    std::thread line = std::move(port.line);
    wake_.notify_all();
    lock.unlock();
    line.join();
    lock.lock();
}

// Runs on the line thread with the lock held except while it sleeps. The stamp taken on waking is
// carried in woke to the next turn, which uses it if the edge is now due; after a wake-up for
// another reason the loop sleeps again and the next waking overwrites it.
void SimulatedCommDevice::Watch(std::unique_lock<std::mutex>& lock, Port& port) {
    EdgeStamp woke;
    while (!port.closing) {
        const ScheduledEdge edge = port.edges.Next();
        if (edge.due > clock_.Now()) {
            clock_.WaitUntil(wake_, lock, edge.due);
            woke = stamper_->Stamp();  // before anything else, as a woken TIOCMIWAIT does
            continue;
        }
        // An edge that was due before this thread looked is stamped now, as late as it is seen.
        const EdgeStamp stamp = woke.valid ? woke : stamper_->Stamp();
        // One waking stamps one edge; a further edge that is already due gets its own stamp.
        woke = EdgeStamp{};
        port.edges.Take();
        // Outside the mask the change goes by unreported, as with a real port.
        if ((port.mask & event_) != 0) {
            port.seen.push_back(stamp);
            wake_.notify_all();
        }
    }
}

// Ports already open follow the change: event_ is read as each edge is taken, so edges still ahead
// count as changes of the new line.
void SimulatedCommDevice::SetLine(SimulatedLine line) {
    std::lock_guard lock(mutex_);
    line_ = line;
    event_ = EventOf(line);
}

SimulatedCommDevice::Port* SimulatedCommDevice::Find(CommHandle handle) {
    auto it = ports_.find(handle);
    if (it == ports_.end()) {
        tLastError = EBADF;
        return nullptr;
    }
    return &it->second;
}

const SimulatedCommDevice::Port* SimulatedCommDevice::Find(CommHandle handle) const {
    return const_cast<SimulatedCommDevice*>(this)->Find(handle);
}

// A port counts as open while CloseHandle still joins its thread, since the entry is erased only
// afterwards.
bool SimulatedCommDevice::IsOpen(int number) const {
    return std::any_of(ports_.begin(), ports_.end(),
                       [number](const auto& p) { return p.second.number == number; });
}

bool SimulatedCommDevice::CanOpen(int number) const {
    if (number < kFirstPort || number > kLastPort) {
        return Fail(ENOENT);
    }
    if (IsOpen(number)) {
        return Fail(EBUSY);
    }
    return true;
}

std::optional<DCB> SimulatedCommDevice::CommState(CommHandle handle) const {
    std::lock_guard lock(mutex_);
    const Port* port = Find(handle);
    return port != nullptr ? port->dcb : std::nullopt;
}

CommHandle SimulatedCommDevice::OpenPort(int number) {
    std::lock_guard lock(mutex_);
    if (!CanOpen(number)) {
        return INVALID_HANDLE_VALUE;
    }
    const CommHandle handle = nextHandle_++;
    Port& port = ports_.try_emplace(handle, number, signal_).first->second;
    // The receiver has been sending all along; what went by before the opening is not reported.
    const SteadyTime now = clock_.Now();
    while (port.edges.Next().due <= now) {
        port.edges.Take();
    }
    return handle;
}

bool SimulatedCommDevice::PortAvailable(int number) {
    std::lock_guard lock(mutex_);
    return CanOpen(number);
}

bool SimulatedCommDevice::SetCommState(CommHandle handle, const DCB& dcb) {
    std::lock_guard lock(mutex_);
    Port* port = Find(handle);
    if (port == nullptr) {
        return false;
    }
    port->dcb = dcb;
    return true;
}

bool SimulatedCommDevice::GetCommTimeouts(CommHandle handle, COMMTIMEOUTS& timeouts) {
    std::lock_guard lock(mutex_);
    const Port* port = Find(handle);
    if (port == nullptr) {
        return false;
    }
    timeouts = port->timeouts;
    return true;
}

bool SimulatedCommDevice::SetCommTimeouts(CommHandle handle, const COMMTIMEOUTS& timeouts) {
    std::lock_guard lock(mutex_);
    Port* port = Find(handle);
    if (port == nullptr) {
        return false;
    }
    port->timeouts = timeouts;
    return true;
}

bool SimulatedCommDevice::SetupComm(CommHandle handle, uint32_t inQueue, uint32_t outQueue) {
    std::lock_guard lock(mutex_);
    Port* port = Find(handle);
    if (port == nullptr) {
        return false;
    }
    port->inQueue = inQueue;
    port->outQueue = outQueue;
    return true;
}

// The mask is applied when an edge is taken: a new one affects edges still ahead, while stamps
// already in seen are still handed out.
bool SimulatedCommDevice::SetCommMask(CommHandle handle, uint32_t mask) {
    {
        std::lock_guard lock(mutex_);
        Port* port = Find(handle);
        if (port == nullptr) {
            return false;
        }
        port->mask = mask;
    }
    wake_.notify_all();
    return true;
}

std::unique_ptr<CommStopEvent> SimulatedCommDevice::CreateStopEvent() {
    return std::make_unique<StopEvent>(*this);
}

// Returns at most one edge a call. Without a stamper, with edges due at 100 and 300 ms, both in
// the mask, and the clock at 150 ms, the first call returns the overdue edge at once and the
// second sleeps until 300 ms.
CommWaitResult SimulatedCommDevice::WaitCommEvent(CommHandle handle, CommStopEvent& stop,
                                                  uint32_t& eventMask) {
    auto* stopEvent = dynamic_cast<StopEvent*>(&stop);
    std::unique_lock lock(mutex_);
    if (stopEvent == nullptr) {
        tLastError = EINVAL;  // a stop event of another device
        return CommWaitResult::Failed;
    }
    for (;;) {
        // The stop event comes first: set, it ends the wait even with edges due.
        if (stopEvent->IsSet()) {
            return CommWaitResult::Stopped;
        }
        // Looked up afresh each time: the port may be closed while the wait sleeps.
        Port* port = Find(handle);
        if (port == nullptr || port->closing) {
            tLastError = EBADF;
            return CommWaitResult::Failed;
        }
        // With a stamper only the line thread takes edges once the port is open. It starts at the
        // first wait, so edges that fell due between the opening and that wait are stamped late.
        if (stamper_ != nullptr) {
            if (!port->line.joinable()) {
                try {
                    // The thread may keep the port pointer because CloseHandle and the destructor
                    // join it before the entry goes.
                    port->line = std::thread([this, port] {
                        stamper_->EnterStampingThread();
                        std::unique_lock lineLock(mutex_);
                        Watch(lineLock, *port);
                    });
                } catch (const std::system_error& e) {
                    tLastError = e.code().value();
                    return CommWaitResult::Failed;
                }
            }
            if (port->seen.empty()) {
                wake_.wait(lock);
                continue;
            }
            port->stamp = port->seen.front();
            port->seen.pop_front();
            eventMask = event_;
            return CommWaitResult::Event;
        }
        const ScheduledEdge edge = port->edges.Next();
        if (edge.due > clock_.Now()) {
            clock_.WaitUntil(wake_, lock, edge.due);
            continue;
        }
        port->edges.Take();
        // Outside the mask the change goes by unreported, as with a real port.
        if ((port->mask & event_) != 0) {
            eventMask = event_;
            return CommWaitResult::Event;
        }
    }
}

bool SimulatedCommDevice::ClearCommError(CommHandle handle, uint32_t& errors, COMSTAT& status) {
    std::lock_guard lock(mutex_);
    errors = 0;
    status = COMSTAT{};
    if (Find(handle) == nullptr) {
        return false;
    }
    // The level follows the clock through its own schedule, shared by all ports, so it can already
    // include an edge that WaitCommEvent has not reported yet. Just the flag of the current line
    // can be set.
    const bool high = level_.At(clock_.Now());
    status.fCtsHold = line_ == SimulatedLine::kCts && high;
    status.fDsrHold = line_ == SimulatedLine::kDsr && high;
    status.fRlsdHold = line_ == SimulatedLine::kRlsd && high;
    return true;
}

bool SimulatedCommDevice::ReadFile(CommHandle handle, void* /*buffer*/, uint32_t /*count*/,
                                   uint32_t& bytesRead) {
    std::lock_guard lock(mutex_);
    // No data ever arrives: a read on an open handle succeeds with zero bytes.
    bytesRead = 0;
    return Find(handle) != nullptr;
}

bool SimulatedCommDevice::PurgeComm(CommHandle handle, uint32_t /*flags*/) {
    std::lock_guard lock(mutex_);
    return Find(handle) != nullptr;
}

EdgeStamp SimulatedCommDevice::EventStamp(CommHandle handle) {
    std::lock_guard lock(mutex_);
    const Port* port = Find(handle);
    return port != nullptr ? port->stamp : EdgeStamp{};
}

bool SimulatedCommDevice::CloseHandle(CommHandle handle) {
    {
        std::unique_lock lock(mutex_);
        Port* port = Find(handle);
        if (port == nullptr || port->closing) {
            return Fail(EBADF);
        }
        EndLine(lock, *port);
        ports_.erase(handle);
    }
    // Waits on this handle wake, no longer find it and fail with EBADF.
    wake_.notify_all();
    return true;
}

int SimulatedCommDevice::GetLastError() {
    return tLastError;
}

std::string SimulatedCommDevice::LastErrorText() {
    char buffer[256];
    return FormatErrorText(tLastError, strerror_r(tLastError, buffer, sizeof buffer));
}

}  // namespace simulated_receiver
