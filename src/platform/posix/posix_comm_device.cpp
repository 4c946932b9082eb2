#include "platform/posix/posix_comm_device.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/edge_stamper.h"
#include "platform/error_text.h"
#include "platform/posix/line_plan.h"
#include "platform/posix/line_state.h"
#include "platform/posix/modem_watcher.h"
#include "platform/posix/port_path.h"
#include "platform/posix/port_scan.h"
#include "platform/posix/system_console.h"
#include "platform/posix/termios2_line.h"

namespace {

// Error numbers belong to the thread that made the failing call, as errno does.
thread_local int tLastError = 0;

bool Fail(int error) {
    tLastError = error;
    return false;
}

constexpr uint32_t kModemEvents = EV_CTS | EV_DSR | EV_RING | EV_RLSD;
constexpr int kLinePollMs = 2;

// The TIOCM_ inputs behind the modem events of `mask`.
int ModemLines(uint32_t mask) {
    return (mask & EV_CTS ? TIOCM_CTS : 0) | (mask & EV_DSR ? TIOCM_DSR : 0) |
           (mask & EV_RING ? TIOCM_RNG : 0) | (mask & EV_RLSD ? TIOCM_CD : 0);
}

// A device or driver that has no modem control lines, such as a pseudo-terminal.
bool NoModemLines(int error) {
    return error == ENOTTY || error == EINVAL;
}

class PosixStopEvent : public CommStopEvent {
  public:
    PosixStopEvent(const PosixCalls& calls, int fd) : calls_(calls), fd_(fd) {}
    ~PosixStopEvent() override { calls_.close(fd_); }
    // The counter is never read back, so the descriptor stays readable: set is set for good.
    void Set() override {
        set_ = true;
        const uint64_t one = 1;
        calls_.write(fd_, &one, sizeof one);
    }
    bool IsSet() const { return set_.load(); }
    int Fd() const { return fd_; }

  private:
    const PosixCalls& calls_;
    const int fd_;
    std::atomic<bool> set_{false};
};

}  // namespace

struct PosixCommDevice::Port {
    explicit Port(int descriptor) : fd(descriptor) {}
    const int fd;
    std::atomic<uint32_t> mask{0};
    std::mutex mutex;       // the rest is shared by the event thread and the UI thread
    LineState seen;         // at the last look of a wait
    LineState errorBase;    // at the last ClearCommError
    uint64_t consumed = 0;  // bytes taken out of the input queue by reads and purges
    uint64_t received = 0;  // consumed plus queued at the last look
    uint32_t queued = 0;    // input queue at the last look
    COMMTIMEOUTS timeouts{};
    EdgeStamp stamp;                        // of the events the last wait reported
    std::unique_ptr<ModemWatcher> watcher;  // started by the first wait for modem lines
};

PosixCommDevice::PosixCommDevice(std::string programDir, const PosixCalls& calls, PortPlaces places,
                                 EdgeStamper* stamper, EventLog* log)
    : calls_(calls),
      programDir_(std::move(programDir)),
      places_(std::move(places)),
      stamper_(stamper),
      log_(log) {}

PosixCommDevice::~PosixCommDevice() {
    for (auto& [handle, port] : ports_) {
        Release(*port);
        calls_.close(port->fd);
    }
}

std::shared_ptr<PosixCommDevice::Port> PosixCommDevice::Find(CommHandle handle) {
    std::lock_guard lock(mutex_);
    auto it = ports_.find(handle);
    if (it == ports_.end()) {
        tLastError = EBADF;
        return nullptr;
    }
    return it->second;
}

CommHandle PosixCommDevice::OpenPort(int number) {
    const std::string path = ResolvePortPath(programDir_, number, calls_);
    if (path.empty()) {
        Fail(ENOENT);
        return INVALID_HANDLE_VALUE;
    }
    if (Console(number)) {
        // To the user it is a port that is not there; the log says why, once.
        if (log_ != nullptr && !consoleLogged_.exchange(true)) {
            log_->Warning("COM" + std::to_string(number) + " (" + path +
                          ") ist die Konsole des Systems und wird nicht geöffnet");
        }
        Fail(ENOENT);
        return INVALID_HANDLE_VALUE;
    }
    const int fd = calls_.open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(errno);
        return INVALID_HANDLE_VALUE;
    }
    if (calls_.flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Held by another open, here or in another program: say busy, not "try again".
        Fail(errno == EWOULDBLOCK ? EBUSY : errno);
        calls_.close(fd);
        return INVALID_HANDLE_VALUE;
    }
    // Also refuses a device that is no terminal (ENOTTY).
    if (calls_.ioctl(fd, TIOCEXCL, nullptr) != 0) {
        Fail(errno);
        calls_.flock(fd, LOCK_UN);
        calls_.close(fd);
        return INVALID_HANDLE_VALUE;
    }
    auto port = std::make_shared<Port>(fd);
    port->seen = ReadLineState(calls_, fd);
    port->errorBase = port->seen;
    std::lock_guard lock(mutex_);
    const CommHandle handle = nextHandle_++;
    ports_.emplace(handle, std::move(port));
    return handle;
}

bool PosixCommDevice::PortAvailable(int number) {
    // Missing or held: which of the two does not matter to the caller.
    return (PortScan(programDir_, places_, calls_).Listed(number) && !Console(number)) ||
           Fail(ENOENT);
}

bool PosixCommDevice::Console(int number) const {
    return IsSystemConsole(ResolvePortPath(programDir_, number, calls_), places_, calls_);
}

std::vector<int> PosixCommDevice::AvailablePorts() {
    const PortScan scan(programDir_, places_, calls_);
    std::vector<int> numbers;
    for (int number = 1; number <= 255; ++number) {
        if (scan.Listed(number) && !Console(number)) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

bool PosixCommDevice::SetCommState(CommHandle handle, const DCB& dcb) {
    auto port = Find(handle);
    if (!port) {
        return false;
    }
    LinePlan plan;
    if (!PlanLine(dcb, plan)) {
        return Fail(EINVAL);
    }
    if (ApplyLinePlan(calls_, port->fd, plan) != 0) {
        return Fail(errno);
    }
    // A line without modem outputs takes the rest of the settings all the same.
    auto setLines = [&](unsigned long request, int bits) {
        return bits == 0 || calls_.ioctl(port->fd, request, &bits) == 0 || NoModemLines(errno);
    };
    if (!setLines(TIOCMBIS, plan.modemOn) || !setLines(TIOCMBIC, plan.modemOff)) {
        return Fail(errno);
    }
    return true;
}

// The descriptor never blocks, so every read returns at once with what is buffered: the
// behaviour the port component's time-outs ask for. The values are kept for reading back.
bool PosixCommDevice::GetCommTimeouts(CommHandle handle, COMMTIMEOUTS& timeouts) {
    auto port = Find(handle);
    if (!port) {
        return false;
    }
    std::lock_guard lock(port->mutex);
    timeouts = port->timeouts;
    return true;
}

bool PosixCommDevice::SetCommTimeouts(CommHandle handle, const COMMTIMEOUTS& timeouts) {
    auto port = Find(handle);
    if (!port) {
        return false;
    }
    std::lock_guard lock(port->mutex);
    port->timeouts = timeouts;
    return true;
}

// Terminal drivers keep queues of their own size; there is nothing to set.
bool PosixCommDevice::SetupComm(CommHandle handle, uint32_t, uint32_t) {
    return Find(handle) != nullptr;
}

bool PosixCommDevice::SetCommMask(CommHandle handle, uint32_t mask) {
    auto port = Find(handle);
    if (!port) {
        return false;
    }
    std::lock_guard lock(port->mutex);
    port->mask = mask;
    // Events count from here on.
    port->seen = ReadLineState(calls_, port->fd);
    int queued = 0;
    if (calls_.ioctl(port->fd, FIONREAD, &queued) == 0) {
        port->queued = static_cast<uint32_t>(queued);
        port->received = port->consumed + port->queued;
    }
    return true;
}

std::unique_ptr<CommStopEvent> PosixCommDevice::CreateStopEvent() {
    const int fd = calls_.eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
    return std::make_unique<PosixStopEvent>(calls_, fd);
}

// What happened since the last look, under the port's lock. `error` is set when the input
// queue cannot be read: the device is gone. Events found are stamped when the watcher saw
// them, else at `polled` (the poll that woke this look), else now.
void PosixCommDevice::Look(Port& port, uint32_t& events, int& error, const EdgeStamp& polled) {
    const LineState now = ReadLineState(calls_, port.fd);
    events = LineEvents(port.seen, now);
    if (events != 0 && stamper_ != nullptr) {
        port.stamp = port.watcher ? port.watcher->TakeStamp(MarkOf(port.seen)) : EdgeStamp{};
        if (!port.stamp.valid) {
            port.stamp = polled.valid ? polled : stamper_->Stamp();
        }
    }
    port.seen = now;
    int queued = 0;
    if (calls_.ioctl(port.fd, FIONREAD, &queued) != 0) {
        error = errno;
        return;
    }
    port.queued = static_cast<uint32_t>(queued);
    // EV_RXCHAR means "new bytes came in", not "bytes are waiting".
    const uint64_t received = port.consumed + port.queued;
    if (received > port.received) {
        if (events == 0 && stamper_ != nullptr) {
            port.stamp = polled.valid ? polled : stamper_->Stamp();
        }
        events |= EV_RXCHAR;
    }
    port.received = received;
}

EdgeStamp PosixCommDevice::EventStamp(CommHandle handle) {
    auto port = Find(handle);
    if (!port) {
        return {};
    }
    std::lock_guard lock(port->mutex);
    return port->stamp;
}

CommWaitResult PosixCommDevice::WaitCommEvent(CommHandle handle, CommStopEvent& stop,
                                              uint32_t& eventMask) {
    auto port = Find(handle);
    auto* stopEvent = dynamic_cast<PosixStopEvent*>(&stop);
    if (!port || !stopEvent) {
        Fail(port ? EINVAL : EBADF);
        return CommWaitResult::Failed;
    }
    EdgeStamp polled;  // when the last poll returned, while the lines are polled
    for (;;) {
        // The stop comes first, so that lines that keep changing cannot hold off a Close.
        if (stopEvent->IsSet()) {
            return CommWaitResult::Stopped;
        }
        uint32_t events = 0;
        int error = 0;
        bool queued = false;
        bool pollLines = false;
        int notifyFd = -1;
        const uint32_t mask = port->mask;
        {
            std::lock_guard lock(port->mutex);
            Look(*port, events, error, polled);
            if (error != 0) {
                Fail(error);
                return CommWaitResult::Failed;
            }
            if ((events & mask) != 0) {
                eventMask = events & mask;
                return CommWaitResult::Event;
            }
            queued = port->queued > 0;
            if ((mask & kModemEvents) != 0) {
                if (!port->watcher) {
                    Port* p = port.get();
                    port->watcher = std::make_unique<ModemWatcher>(
                        calls_, port->fd, [p] { return ModemLines(p->mask); }, stamper_);
                    // Look once more: a change since the look above may be in the watcher's
                    // baseline already.
                    continue;
                }
                pollLines = port->watcher->Refused();
                notifyFd = pollLines ? -1 : port->watcher->NotifyFd();
            }
        }
        // Unread bytes keep the descriptor readable; while they sit, look for more every
        // 2 ms instead of waking at once again and again.
        const bool watchData = (mask & EV_RXCHAR) != 0;
        pollfd fds[3] = {{stopEvent->Fd(), POLLIN, 0},
                         {port->fd, static_cast<short>(watchData && !queued ? POLLIN : 0), 0},
                         {notifyFd, POLLIN, 0}};
        const int timeout = pollLines || (watchData && queued) ? kLinePollMs : -1;
        const int woke = calls_.poll(fds, notifyFd >= 0 ? 3 : 2, timeout);
        const int pollError = errno;
        // Polling, the change is timed by the poll that finds it.
        polled = pollLines && stamper_ != nullptr ? stamper_->Stamp() : EdgeStamp{};
        if (woke < 0) {
            if (pollError == EINTR) {
                continue;
            }
            Fail(pollError);
            return CommWaitResult::Failed;
        }
        if (fds[0].revents != 0) {
            return CommWaitResult::Stopped;
        }
        // A hung-up or vanished device would wake every poll at once: end the wait instead.
        if ((fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            Fail(EIO);
            return CommWaitResult::Failed;
        }
        if (notifyFd >= 0 && (fds[2].revents & POLLIN) != 0) {
            port->watcher->Drain();
        }
    }
}

bool PosixCommDevice::ClearCommError(CommHandle handle, uint32_t& errors, COMSTAT& status) {
    errors = 0;
    status = COMSTAT{};
    auto port = Find(handle);
    if (!port) {
        return false;
    }
    std::lock_guard lock(port->mutex);
    const LineState now = ReadLineState(calls_, port->fd);
    errors = LineErrors(port->errorBase, now);
    if (now.haveCounts) {
        port->errorBase = now;
    }
    // Linux keeps no hold bits: they are the levels of the inputs (CTS, DSR, CD).
    status.fCtsHold = now.haveLevels && (now.levels & TIOCM_CTS) != 0;
    status.fDsrHold = now.haveLevels && (now.levels & TIOCM_DSR) != 0;
    status.fRlsdHold = now.haveLevels && (now.levels & TIOCM_CD) != 0;
    int queued = 0;
    if (calls_.ioctl(port->fd, FIONREAD, &queued) != 0) {
        return Fail(errno);
    }
    status.cbInQue = static_cast<uint32_t>(queued);
    int outQueued = 0;
    if (calls_.ioctl(port->fd, TIOCOUTQ, &outQueued) == 0) {
        status.cbOutQue = static_cast<uint32_t>(outQueued);
    }
    return true;
}

bool PosixCommDevice::ReadFile(CommHandle handle, void* buffer, uint32_t count,
                               uint32_t& bytesRead) {
    bytesRead = 0;
    auto port = Find(handle);
    if (!port) {
        return false;
    }
    if (count == 0) {
        return true;
    }
    std::lock_guard lock(port->mutex);
    for (;;) {
        const ssize_t n = calls_.read(port->fd, buffer, count);
        if (n >= 0) {
            bytesRead = static_cast<uint32_t>(n);
            port->consumed += bytesRead;
            return true;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return true;  // nothing buffered
        }
        if (errno != EINTR) {
            return Fail(errno);
        }
    }
}

bool PosixCommDevice::PurgeComm(CommHandle handle, uint32_t flags) {
    auto port = Find(handle);
    if (!port) {
        return false;
    }
    // Reads never wait, so there is nothing to abort; only clearing does something.
    const bool input = (flags & PURGE_RXCLEAR) != 0;
    const bool output = (flags & PURGE_TXCLEAR) != 0;
    if (!input && !output) {
        return true;
    }
    std::lock_guard lock(port->mutex);
    if (input) {
        int queued = 0;
        if (calls_.ioctl(port->fd, FIONREAD, &queued) == 0) {
            port->consumed += static_cast<uint32_t>(queued);
        }
    }
    const int queue = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
    if (calls_.ioctl(port->fd, TCFLSH, reinterpret_cast<void*>(static_cast<intptr_t>(queue))) !=
        0) {
        return Fail(errno);
    }
    return true;
}

void PosixCommDevice::Release(Port& port) {
    port.watcher.reset();  // interrupts a TIOCMIWAIT still pending
    calls_.ioctl(port.fd, TIOCNXCL, nullptr);
    calls_.flock(port.fd, LOCK_UN);
}

bool PosixCommDevice::CloseHandle(CommHandle handle) {
    std::shared_ptr<Port> port;
    {
        std::lock_guard lock(mutex_);
        auto it = ports_.find(handle);
        if (it == ports_.end()) {
            return Fail(EBADF);
        }
        port = std::move(it->second);
        ports_.erase(it);
    }
    Release(*port);
    if (calls_.close(port->fd) != 0) {
        return Fail(errno);
    }
    return true;
}

int PosixCommDevice::GetLastError() {
    return tLastError;
}

std::string PosixCommDevice::LastErrorText() {
    char buffer[256];
    // The GNU strerror_r returns the text, in `buffer` or a static string.
    const char* text = strerror_r(tLastError, buffer, sizeof buffer);
    return FormatErrorText(tLastError, text);
}
