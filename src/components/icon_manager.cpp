/*
 * Routes tray notifications to their icons through a map keyed by the icon's address, which
 * arrives in WParam with the mouse message in LParam.
 */
#include "components/icon_manager.h"

#include "components/tray_notify_icon.h"

TIconManager::TIconManager() : trayNotifyMessage_(RegisterWindowMessage("RIR.TrayNotifyIconMsg")) {}

void TIconManager::Register(TTrayNotifyIcon& icon) {
    icons_[IdOf(icon)] = &icon;
}

void TIconManager::Unregister(TTrayNotifyIcon& icon) {
    icons_.erase(IdOf(icon));
}

void TIconManager::HandleTrayMessage(TMessage& message) {
    if (message.Msg != trayNotifyMessage_) {
        message.Result = 0;  // nothing else is meant for this window
        return;
    }
    // WParam is only looked up, not cast to a pointer, so a late notification cannot reach a
    // destroyed icon.
    const auto it = icons_.find(message.WParam);
    if (it != icons_.end()) {
        it->second->MouseNotification(static_cast<uint32_t>(message.LParam));
    }
    message.Result = 0;
}
