#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/window_message.h"

class TTrayNotifyIcon;

// Receives the notification area's mouse notifications for every tray icon of the process and
// hands each to the icon it concerns. Icons register while they live; a notification for an
// icon that is gone is dropped.
class TIconManager : public MessageWindow {
  public:
    TIconManager();

    // The message number the notifications arrive with.
    uint32_t TrayNotifyMessage() const { return trayNotifyMessage_; }

    void Register(TTrayNotifyIcon& icon);
    void Unregister(TTrayNotifyIcon& icon);
    // The identity an icon's notifications carry.
    static uintptr_t IdOf(const TTrayNotifyIcon& icon) {
        return reinterpret_cast<uintptr_t>(&icon);
    }

    void HandleMessage(TMessage& message) override { HandleTrayMessage(message); }
    void HandleTrayMessage(TMessage& message);

  private:
    uint32_t trayNotifyMessage_;
    std::unordered_map<uintptr_t, TTrayNotifyIcon*> icons_;
};
