/*
 * Gives callers a CommDevice on which port operations fail at once with ENODEV. The failing calls
 * go through Refuse(), which sets errno, and return false or the failure value of their own type.
 * The object holds no state, so calls may come in any order, and both error queries answer ENODEV
 * whatever errno holds.
 */
#pragma once

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/comm_device.h"
#include "platform/error_text.h"

// A machine without serial ports: nothing opens. For tools that run the program's logic
// without any hardware.
class NullCommDevice : public CommDevice {
  public:
    CommHandle OpenPort(int) override {
        Refuse();
        return INVALID_HANDLE_VALUE;
    }
    // A plain "no" rather than a failure, so errno stays untouched.
    bool PortAvailable(int) override { return false; }
    bool SetCommState(CommHandle, const DCB&) override { return Refuse(); }
    bool GetCommTimeouts(CommHandle, COMMTIMEOUTS&) override { return Refuse(); }
    bool SetCommTimeouts(CommHandle, const COMMTIMEOUTS&) override { return Refuse(); }
    bool SetupComm(CommHandle, uint32_t, uint32_t) override { return Refuse(); }
    bool SetCommMask(CommHandle, uint32_t) override { return Refuse(); }
    // Succeeds, unlike the port calls, and hands over an object the caller owns. Set() can be
    // empty because WaitCommEvent returns Failed without blocking.
    std::unique_ptr<CommStopEvent> CreateStopEvent() override {
        struct Stop : CommStopEvent {
            void Set() override {}
        };
        return std::make_unique<Stop>();
    }
    CommWaitResult WaitCommEvent(CommHandle, CommStopEvent&, uint32_t&) override {
        Refuse();
        return CommWaitResult::Failed;
    }
    bool ClearCommError(CommHandle, uint32_t&, COMSTAT&) override { return Refuse(); }
    bool ReadFile(CommHandle, void*, uint32_t, uint32_t&) override { return Refuse(); }
    bool PurgeComm(CommHandle, uint32_t) override { return Refuse(); }
    bool CloseHandle(CommHandle) override { return Refuse(); }
    int GetLastError() override { return ENODEV; }
    std::string LastErrorText() override { return FormatErrorText(ENODEV, std::strerror(ENODEV)); }

  private:
    static bool Refuse() {
        errno = ENODEV;
        return false;
    }
};
