#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main/tray_icon.h"
#include "platform/notification_area.h"
#include "platform/popup_menu.h"

class TaskbarEntry;
class TIconManager;
class Timer;

// A picture owned by whoever holds it; empty until an image is assigned.
class TIcon {
  public:
    TIcon() = default;
    explicit TIcon(std::string encoded) : image_(IconImage{std::move(encoded)}) {}
    // Copies the other icon's image; the other keeps its own.
    void Assign(const TIcon& other) { image_ = other.image_; }
    bool Empty() const { return !image_.has_value(); }
    // The image while there is one, else none.
    HICON Handle() const { return image_ ? &*image_ : nullptr; }

  private:
    std::optional<IconImage> image_;
};

// What a tray icon works through.
struct TrayNotifyIconServices {
    TIconManager& manager;
    NotificationArea& area;
    TaskbarEntry& taskbar;
    std::unique_ptr<Timer> clickTimer;  // owned by the component
};

// An icon in the notification area with a tooltip, single and double left clicks reported as
// events, a popup menu on the right button, and the application's taskbar entry hidden on
// request. Changes are pushed to the notification area at once while the icon is visible.
class TTrayNotifyIcon : public TrayIcon, private PopupMenuWatcher {
  public:
    explicit TTrayNotifyIcon(TrayNotifyIconServices services);
    ~TTrayNotifyIcon() override;
    TTrayNotifyIcon(const TTrayNotifyIcon&) = delete;
    TTrayNotifyIcon& operator=(const TTrayNotifyIcon&) = delete;

    const TIcon& Icon() const { return FIcon; }
    void SetIcon(const TIcon& icon);
    bool HideTask() const override { return FHideTask; }
    void SetHideTask(bool value) override;
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value);
    bool IconVisible() const override { return FIconVisible; }
    void SetIconVisible(bool value) override;
    PopupMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(PopupMenu* menu);
    bool AreaAvailable() const override;

    std::function<void(TTrayNotifyIcon*)> OnClick;
    std::function<void(TTrayNotifyIcon*)> OnDblClick;

    // The picture the notification area shows: the icon's own, else the standard one.
    HICON CurrentIconHandle() const;
    // One mouse message over this icon, as the manager routes it.
    void MouseNotification(uint32_t mouseMessage);

  protected:
    virtual void LoadStandardIcon();

  private:
    void PopupMenuRemoved(PopupMenu& menu) override;
    void NotifyShell(uint32_t message, uint32_t flags);
    void ClickTimerFired();

    TIconManager& manager_;
    NotificationArea& area_;
    TaskbarEntry& taskbar_;
    std::unique_ptr<Timer> FClickTimer;

    TIcon FIcon;
    bool FHideTask = false;
    std::string FHint;
    bool FIconVisible = false;
    PopupMenu* FPopupMenu = nullptr;
    HICON FStandardIcon = nullptr;
    bool FSkipClick = false;
    NOTIFYICONDATA FIconData{};
};
