#include "components/tray_notify_icon.h"

#include <algorithm>
#include <cstring>

#include "components/icon_manager.h"
#include "platform/taskbar_entry.h"
#include "platform/timer.h"

TTrayNotifyIcon::TTrayNotifyIcon(TrayNotifyIconServices services)
    : manager_(services.manager),
      area_(services.area),
      taskbar_(services.taskbar),
      FClickTimer(std::move(services.clickTimer)) {
    FClickTimer->SetEnabled(false);
    FClickTimer->SetInterval(area_.GetDoubleClickTime());
    FClickTimer->OnTimer = [this] { ClickTimerFired(); };
    LoadStandardIcon();
    manager_.Register(*this);
}

TTrayNotifyIcon::~TTrayNotifyIcon() {
    // No icon may stay behind in the notification area, and no notification may reach a
    // component that is gone.
    if (FIconVisible) {
        SetIconVisible(false);
    }
    SetPopupMenu(nullptr);
    manager_.Unregister(*this);
    FClickTimer->OnTimer = nullptr;
}

void TTrayNotifyIcon::LoadStandardIcon() {
    FStandardIcon = area_.StandardIcon();
}

void TTrayNotifyIcon::SetIcon(const TIcon& icon) {
    FIcon.Assign(icon);
    if (FIconVisible) {
        NotifyShell(NIM_MODIFY, NIF_ICON);
    }
}

void TTrayNotifyIcon::SetHideTask(bool value) {
    if (value == FHideTask) {
        return;
    }
    FHideTask = value;
    taskbar_.ShowTaskbarEntry(!value);
}

void TTrayNotifyIcon::SetHint(const std::string& value) {
    if (value == FHint) {
        return;
    }
    FHint = value;
    if (FIconVisible) {
        NotifyShell(NIM_MODIFY, NIF_TIP);
    }
}

void TTrayNotifyIcon::SetIconVisible(bool value) {
    if (value == FIconVisible) {
        return;
    }
    FIconVisible = value;
    NotifyShell(value ? NIM_ADD : NIM_DELETE, NIF_MESSAGE | NIF_ICON | NIF_TIP);
}

void TTrayNotifyIcon::SetPopupMenu(PopupMenu* menu) {
    if (FPopupMenu != nullptr && FPopupMenu != menu) {
        FPopupMenu->RemoveFreeNotification(*this);
    }
    FPopupMenu = menu;
    if (menu != nullptr) {
        menu->FreeNotification(*this);
    }
}

bool TTrayNotifyIcon::AreaAvailable() const {
    return area_.Available();
}

void TTrayNotifyIcon::PopupMenuRemoved(PopupMenu& menu) {
    if (&menu == FPopupMenu) {
        FPopupMenu = nullptr;
    }
}

HICON TTrayNotifyIcon::CurrentIconHandle() const {
    const HICON own = FIcon.Handle();
    return own != nullptr ? own : FStandardIcon;
}

void TTrayNotifyIcon::NotifyShell(uint32_t message, uint32_t flags) {
    FIconData.cbSize = kNotifyIconDataSize;
    // The tooltip ends at the hint's first zero character and holds at most 63 bytes of its
    // UTF-8 text; a character that would not fit whole is left out, never cut.
    size_t end = std::min({FHint.find('\0'), FHint.size(), sizeof(FIconData.szTip) - 1});
    while (end > 0 && end < FHint.size() &&
           (static_cast<unsigned char>(FHint[end]) & 0xC0) == 0x80) {
        --end;
    }
    std::memcpy(FIconData.szTip, FHint.data(), end);
    FIconData.szTip[end] = '\0';
    FIconData.uFlags = flags;
    FIconData.uID = TIconManager::IdOf(*this);
    FIconData.hWnd = &manager_;
    FIconData.uCallbackMessage = manager_.TrayNotifyMessage();
    FIconData.hIcon = CurrentIconHandle();
    area_.Shell_NotifyIcon(message, FIconData);
}

void TTrayNotifyIcon::MouseNotification(uint32_t mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONDOWN:
            // A wait already running goes on to its end.
            FClickTimer->SetEnabled(true);
            break;
        case WM_LBUTTONDBLCLK:
            // Drops the single click of the same gesture. A notification area that reports a
            // double click without the button-down before it (one that speaks D-Bus) leaves no
            // click waiting, and the next single click must not be taken for it.
            FSkipClick = FClickTimer->Enabled();
            if (OnDblClick) {
                OnDblClick(this);
            }
            break;
        case WM_RBUTTONDOWN:
            if (FPopupMenu != nullptr) {
                int x = 0;
                int y = 0;
                area_.GetCursorPos(x, y);
                FPopupMenu->Popup(x, y);
            }
            break;
        default:
            break;
    }
}

void TTrayNotifyIcon::ClickTimerFired() {
    FClickTimer->SetEnabled(false);
    if (!FSkipClick && OnClick) {
        OnClick(this);
    }
    FSkipClick = false;
}
