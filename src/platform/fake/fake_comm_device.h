#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/comm_device.h"

// A serial port device that the test scripts. Every port number 1 and up exists unless
// marked missing. The line state (levels, received bytes, line errors, pending events) is that
// of the most recently opened port; the test changes it from any thread, and a wait in
// progress on the port's event thread sees the change at once. Any call can be made to fail
// with a chosen error number.
class FakeCommDevice : public CommDevice {
  public:
    enum class Call {
        OpenPort,
        PortAvailable,
        SetCommState,
        GetCommTimeouts,
        SetCommTimeouts,
        SetupComm,
        SetCommMask,
        WaitCommEvent,
        ClearCommError,
        ReadFile,
        PurgeComm,
        CloseHandle,
    };

    // Set-up.
    void SetPortMissing(int number, bool missing = true);  // opens fail with ENOENT
    void SetPortBusy(int number, bool busy = true);        // held elsewhere: EBUSY
    // Every later call of that kind fails with `error`; 0 lets it succeed again.
    void Fail(Call call, int error);
    // The next wait ends with `result` (Dropped or Failed) instead of reporting events;
    // Dropped waits for events first and swallows them.
    void EndNextWait(CommWaitResult result);
    void SetDeviceTimeouts(const COMMTIMEOUTS& timeouts);  // what GetCommTimeouts reads
    // What EventStamp gives for the events of every later wait, as a device that stamps them
    // on a thread of its own; not valid (the default) for one that stamps none.
    void StampEvents(const EdgeStamp& stamp);

    // Injection, from any thread.
    void RaiseEvents(uint32_t events);  // EV_ bits; those outside the comm mask are lost
    void ChangeCts(bool level);         // sets the level and raises EV_CTS
    void ChangeDsr(bool level);
    void ChangeRlsd(bool level);
    void Ring();
    // Sets the input levels (the hold bits ClearCommError reports) without raising anything.
    void SetLevels(bool cts, bool dsr, bool rlsd);
    // Queues the bytes and, unless told not to, raises EV_RXCHAR.
    void Receive(const std::string& bytes, bool raise = true);
    void AddLineErrors(uint32_t errors);  // CE_ bits for the next ClearCommError

    // Observation.
    std::vector<Call> Calls() const;
    int Count(Call call) const;
    std::optional<DCB> LastDcb() const;
    std::optional<COMMTIMEOUTS> LastTimeouts() const;
    std::pair<uint32_t, uint32_t> QueueSizes() const;  // input, output of SetupComm
    uint32_t CommMask() const;
    std::vector<uint32_t> Purges() const;
    bool IsOpen(int number) const;
    std::string InputQueue() const;
    // Blocks until `count` waits have begun / have returned events in all.
    void AwaitWaitsBegun(int count) const;
    void AwaitWaitsCompleted(int count) const;
    int WaitsCompleted() const;

    // CommDevice.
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
    // Logs the call; false (with the error set) when it is to fail or `handle` is not open.
    bool Enter(Call call, CommHandle handle);
    bool Enter(Call call);
    void Change(uint32_t event, int line, bool level);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Call> calls_;
    std::map<Call, int> failures_;
    std::set<int> missing_, busy_;
    std::map<CommHandle, int> open_;  // handle -> port number
    CommHandle nextHandle_ = 100;
    std::optional<CommWaitResult> nextWait_;
    COMMTIMEOUTS deviceTimeouts_{};
    std::optional<DCB> dcb_;
    std::optional<COMMTIMEOUTS> timeouts_;
    std::pair<uint32_t, uint32_t> queueSizes_{};
    std::vector<uint32_t> purges_;
    uint32_t mask_ = 0;
    uint32_t pending_ = 0;
    int levels_ = 0;  // 1 CTS, 2 DSR, 4 RLSD
    uint32_t lineErrors_ = 0;
    std::deque<char> input_;
    int waitsBegun_ = 0;
    int waitsCompleted_ = 0;
    EdgeStamp stamp_;
};
