#pragma once

#include <cstdint>
#include <string>

// Mouse messages the notification area reports.
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;

// A message with its two parameters and the result its handler leaves.
struct TMessage {
    uint32_t Msg = 0;
    uintptr_t WParam = 0;
    uintptr_t LParam = 0;
    intptr_t Result = 0;
};

// A window that receives messages: the target of the notification area's mouse notifications.
class MessageWindow {
  public:
    virtual ~MessageWindow() = default;
    virtual void HandleMessage(TMessage& message) = 0;
};

// A number for a window message name, the same for the same name within the process.
uint32_t RegisterWindowMessage(const std::string& name);
