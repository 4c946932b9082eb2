#pragma once

// The main window's icon in the notification area, as the window modes use it: in tray mode
// the taskbar entry is hidden and the icon shown.
class TrayIcon {
  public:
    virtual ~TrayIcon() = default;
    virtual bool HideTask() const = 0;
    virtual void SetHideTask(bool value) = 0;
    virtual bool IconVisible() const = 0;
    virtual void SetIconVisible(bool value) = 0;
    // Whether the desktop has a notification area to show the icon in.
    virtual bool AreaAvailable() const = 0;
};
