/*
 * Keeps the tray icon's state in public fields, which a test presets or reads directly; hiding the
 * task and showing the icon do not affect each other.
 */
#pragma once

#include "main/tray_icon.h"

// The main window's tray icon as plain state.
class FakeTrayIcon : public TrayIcon {
  public:
    bool hideTask = false;
    bool iconVisible = false;
    bool available = true;

    bool HideTask() const override { return hideTask; }
    void SetHideTask(bool value) override { hideTask = value; }
    bool IconVisible() const override { return iconVisible; }
    void SetIconVisible(bool value) override { iconVisible = value; }
    bool AreaAvailable() const override { return available; }
};
