#pragma once

#include <cstdint>

#include "platform/window_message.h"

// The notification area as the tray icon component speaks to it: one record per call, added,
// modified or deleted, and mouse notifications sent back to the window the record names.

constexpr uint32_t NIM_ADD = 0;
constexpr uint32_t NIM_MODIFY = 1;
constexpr uint32_t NIM_DELETE = 2;

constexpr uint32_t NIF_MESSAGE = 1;
constexpr uint32_t NIF_ICON = 2;
constexpr uint32_t NIF_TIP = 4;

// A picture for the notification area: the bytes of an image file (PNG or SVG).
struct IconImage {
    std::string encoded;
};
// A picture that somebody else keeps alive; none is null.
using HICON = const IconImage*;

// The record of one icon: the window and message its notifications go to, the identity they
// carry, the picture and the tooltip (at most 63 characters and a terminating zero).
struct NOTIFYICONDATA {
    uint32_t cbSize = 0;
    MessageWindow* hWnd = nullptr;
    uintptr_t uID = 0;
    uint32_t uFlags = 0;
    uint32_t uCallbackMessage = 0;
    HICON hIcon = nullptr;
    char szTip[64] = {};
};
constexpr uint32_t kNotifyIconDataSize = 88;  // the size of the record's first form

class NotificationArea {
  public:
    virtual ~NotificationArea() = default;
    // Adds, modifies or deletes the icon the record names; false when refused.
    virtual bool Shell_NotifyIcon(uint32_t message, const NOTIFYICONDATA& data) = 0;
    // The desktop's standard application picture, kept alive by the area.
    virtual HICON StandardIcon() = 0;
    // The desktop's double-click time in milliseconds.
    virtual int GetDoubleClickTime() = 0;
    // The mouse position in screen coordinates.
    virtual void GetCursorPos(int& x, int& y) = 0;
    // Whether the desktop has a notification area at all.
    virtual bool Available() = 0;
};
