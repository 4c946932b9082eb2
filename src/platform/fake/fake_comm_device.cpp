#include "platform/fake/fake_comm_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/error_text.h"
#include "platform/fake/await_deadline.h"

namespace {

thread_local int tLastError = 0;

constexpr int kCts = 1;
constexpr int kDsr = 2;
constexpr int kRlsd = 4;

}  // namespace

class FakeCommDevice::StopEvent : public CommStopEvent {
  public:
    explicit StopEvent(FakeCommDevice& device) : device_(device) {}
    void Set() override {
        {
            std::lock_guard lock(device_.mutex_);
            set_ = true;
        }
        device_.changed_.notify_all();
    }
    bool IsSet() const { return set_; }  // under the device's lock

  private:
    FakeCommDevice& device_;
    bool set_ = false;
};

bool FakeCommDevice::Enter(Call call) {
    calls_.push_back(call);
    auto it = failures_.find(call);
    if (it != failures_.end() && it->second != 0) {
        tLastError = it->second;
        return false;
    }
    return true;
}

bool FakeCommDevice::Enter(Call call, CommHandle handle) {
    if (!Enter(call)) {
        return false;
    }
    if (open_.count(handle) == 0) {
        tLastError = EBADF;
        return false;
    }
    return true;
}

void FakeCommDevice::SetPortMissing(int number, bool missing) {
    std::lock_guard lock(mutex_);
    missing ? (void)missing_.insert(number) : (void)missing_.erase(number);
}

void FakeCommDevice::SetPortBusy(int number, bool busy) {
    std::lock_guard lock(mutex_);
    busy ? (void)busy_.insert(number) : (void)busy_.erase(number);
}

void FakeCommDevice::Fail(Call call, int error) {
    {
        std::lock_guard lock(mutex_);
        failures_[call] = error;
    }
    changed_.notify_all();
}

void FakeCommDevice::EndNextWait(CommWaitResult result) {
    {
        std::lock_guard lock(mutex_);
        nextWait_ = result;
    }
    changed_.notify_all();
}

void FakeCommDevice::SetDeviceTimeouts(const COMMTIMEOUTS& timeouts) {
    std::lock_guard lock(mutex_);
    deviceTimeouts_ = timeouts;
}

void FakeCommDevice::RaiseEvents(uint32_t events) {
    {
        std::lock_guard lock(mutex_);
        pending_ |= events & mask_;
    }
    changed_.notify_all();
}

void FakeCommDevice::Change(uint32_t event, int line, bool level) {
    {
        std::lock_guard lock(mutex_);
        levels_ = level ? levels_ | line : levels_ & ~line;
        pending_ |= event & mask_;
    }
    changed_.notify_all();
}

void FakeCommDevice::ChangeCts(bool level) {
    Change(EV_CTS, kCts, level);
}
void FakeCommDevice::ChangeDsr(bool level) {
    Change(EV_DSR, kDsr, level);
}
void FakeCommDevice::ChangeRlsd(bool level) {
    Change(EV_RLSD, kRlsd, level);
}
void FakeCommDevice::Ring() {
    RaiseEvents(EV_RING);
}

void FakeCommDevice::SetLevels(bool cts, bool dsr, bool rlsd) {
    std::lock_guard lock(mutex_);
    levels_ = (cts ? kCts : 0) | (dsr ? kDsr : 0) | (rlsd ? kRlsd : 0);
}

void FakeCommDevice::Receive(const std::string& bytes, bool raise) {
    {
        std::lock_guard lock(mutex_);
        input_.insert(input_.end(), bytes.begin(), bytes.end());
        pending_ |= raise ? EV_RXCHAR & mask_ : 0;
    }
    changed_.notify_all();
}

void FakeCommDevice::AddLineErrors(uint32_t errors) {
    std::lock_guard lock(mutex_);
    lineErrors_ |= errors;
}

std::vector<FakeCommDevice::Call> FakeCommDevice::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int FakeCommDevice::Count(Call call) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

std::optional<DCB> FakeCommDevice::LastDcb() const {
    std::lock_guard lock(mutex_);
    return dcb_;
}

std::optional<COMMTIMEOUTS> FakeCommDevice::LastTimeouts() const {
    std::lock_guard lock(mutex_);
    return timeouts_;
}

std::pair<uint32_t, uint32_t> FakeCommDevice::QueueSizes() const {
    std::lock_guard lock(mutex_);
    return queueSizes_;
}

uint32_t FakeCommDevice::CommMask() const {
    std::lock_guard lock(mutex_);
    return mask_;
}

std::vector<uint32_t> FakeCommDevice::Purges() const {
    std::lock_guard lock(mutex_);
    return purges_;
}

bool FakeCommDevice::IsOpen(int number) const {
    std::lock_guard lock(mutex_);
    return std::any_of(open_.begin(), open_.end(), [&](auto& p) { return p.second == number; });
}

std::string FakeCommDevice::InputQueue() const {
    std::lock_guard lock(mutex_);
    return std::string(input_.begin(), input_.end());
}

void FakeCommDevice::AwaitWaitsBegun(int count) const {
    std::unique_lock lock(mutex_);
    AwaitOrStop(
        changed_, lock, [&] { return waitsBegun_ >= count; }, "begun wait");
}

void FakeCommDevice::AwaitWaitsCompleted(int count) const {
    std::unique_lock lock(mutex_);
    AwaitOrStop(
        changed_, lock, [&] { return waitsCompleted_ >= count; }, "completed wait");
}

int FakeCommDevice::WaitsCompleted() const {
    std::lock_guard lock(mutex_);
    return waitsCompleted_;
}

CommHandle FakeCommDevice::OpenPort(int number) {
    std::lock_guard lock(mutex_);
    if (!Enter(Call::OpenPort)) {
        return INVALID_HANDLE_VALUE;
    }
    if (number < 1 || missing_.count(number) != 0) {
        tLastError = ENOENT;
        return INVALID_HANDLE_VALUE;
    }
    const bool held =
        std::any_of(open_.begin(), open_.end(), [&](auto& p) { return p.second == number; });
    if (held || busy_.count(number) != 0) {
        tLastError = EBUSY;
        return INVALID_HANDLE_VALUE;
    }
    const CommHandle handle = nextHandle_++;
    open_[handle] = number;
    // A fresh line: nothing pending from an earlier opening.
    pending_ = 0;
    lineErrors_ = 0;
    input_.clear();
    return handle;
}

bool FakeCommDevice::PortAvailable(int number) {
    std::lock_guard lock(mutex_);
    if (!Enter(Call::PortAvailable)) {
        return false;
    }
    if (number < 1 || missing_.count(number) != 0) {
        tLastError = ENOENT;
        return false;
    }
    const bool held =
        std::any_of(open_.begin(), open_.end(), [&](auto& p) { return p.second == number; });
    if (held || busy_.count(number) != 0) {
        tLastError = EBUSY;
        return false;
    }
    return true;
}

bool FakeCommDevice::SetCommState(CommHandle handle, const DCB& dcb) {
    std::lock_guard lock(mutex_);
    if (!Enter(Call::SetCommState, handle)) {
        return false;
    }
    dcb_ = dcb;
    return true;
}

bool FakeCommDevice::GetCommTimeouts(CommHandle handle, COMMTIMEOUTS& timeouts) {
    std::lock_guard lock(mutex_);
    if (!Enter(Call::GetCommTimeouts, handle)) {
        return false;
    }
    timeouts = deviceTimeouts_;
    return true;
}

bool FakeCommDevice::SetCommTimeouts(CommHandle handle, const COMMTIMEOUTS& timeouts) {
    std::lock_guard lock(mutex_);
    if (!Enter(Call::SetCommTimeouts, handle)) {
        return false;
    }
    timeouts_ = timeouts;
    deviceTimeouts_ = timeouts;
    return true;
}

bool FakeCommDevice::SetupComm(CommHandle handle, uint32_t inQueue, uint32_t outQueue) {
    std::lock_guard lock(mutex_);
    if (!Enter(Call::SetupComm, handle)) {
        return false;
    }
    queueSizes_ = {inQueue, outQueue};
    return true;
}

bool FakeCommDevice::SetCommMask(CommHandle handle, uint32_t mask) {
    std::lock_guard lock(mutex_);
    if (!Enter(Call::SetCommMask, handle)) {
        return false;
    }
    mask_ = mask;
    pending_ &= mask;
    return true;
}

std::unique_ptr<CommStopEvent> FakeCommDevice::CreateStopEvent() {
    return std::make_unique<StopEvent>(*this);
}

CommWaitResult FakeCommDevice::WaitCommEvent(CommHandle handle, CommStopEvent& stop,
                                             uint32_t& eventMask) {
    std::unique_lock lock(mutex_);
    auto* stopEvent = dynamic_cast<StopEvent*>(&stop);
    if (!Enter(Call::WaitCommEvent, handle) || stopEvent == nullptr) {
        return CommWaitResult::Failed;
    }
    ++waitsBegun_;
    changed_.notify_all();
    changed_.wait(lock, [&] {
        return stopEvent->IsSet() || pending_ != 0 || nextWait_ == CommWaitResult::Failed;
    });
    // Both at once: the stop event wins, as it comes first in the list waited on.
    if (stopEvent->IsSet()) {
        return CommWaitResult::Stopped;
    }
    if (nextWait_) {
        const CommWaitResult result = *nextWait_;
        nextWait_.reset();
        pending_ = 0;
        tLastError = EIO;
        return result;
    }
    eventMask = pending_;
    pending_ = 0;
    ++waitsCompleted_;
    changed_.notify_all();
    return CommWaitResult::Event;
}

void FakeCommDevice::StampEvents(const EdgeStamp& stamp) {
    std::lock_guard lock(mutex_);
    stamp_ = stamp;
}

EdgeStamp FakeCommDevice::EventStamp(CommHandle) {
    std::lock_guard lock(mutex_);
    return stamp_;
}

bool FakeCommDevice::ClearCommError(CommHandle handle, uint32_t& errors, COMSTAT& status) {
    std::lock_guard lock(mutex_);
    errors = 0;
    status = COMSTAT{};
    if (!Enter(Call::ClearCommError, handle)) {
        return false;
    }
    errors = lineErrors_;
    lineErrors_ = 0;
    status.fCtsHold = (levels_ & kCts) != 0;
    status.fDsrHold = (levels_ & kDsr) != 0;
    status.fRlsdHold = (levels_ & kRlsd) != 0;
    status.cbInQue = static_cast<uint32_t>(input_.size());
    return true;
}

bool FakeCommDevice::ReadFile(CommHandle handle, void* buffer, uint32_t count,
                              uint32_t& bytesRead) {
    std::lock_guard lock(mutex_);
    bytesRead = 0;
    if (!Enter(Call::ReadFile, handle)) {
        return false;
    }
    const auto n = std::min<size_t>(count, input_.size());
    std::copy_n(input_.begin(), n, static_cast<char*>(buffer));
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(n));
    bytesRead = static_cast<uint32_t>(n);
    return true;
}

bool FakeCommDevice::PurgeComm(CommHandle handle, uint32_t flags) {
    std::lock_guard lock(mutex_);
    if (!Enter(Call::PurgeComm, handle)) {
        return false;
    }
    purges_.push_back(flags);
    if ((flags & PURGE_RXCLEAR) != 0) {
        input_.clear();
    }
    return true;
}

bool FakeCommDevice::CloseHandle(CommHandle handle) {
    std::lock_guard lock(mutex_);
    if (!Enter(Call::CloseHandle, handle)) {
        return false;
    }
    open_.erase(handle);
    return true;
}

int FakeCommDevice::GetLastError() {
    return tLastError;
}

std::string FakeCommDevice::LastErrorText() {
    char buffer[256];
    return FormatErrorText(tLastError, strerror_r(tLastError, buffer, sizeof buffer));
}
