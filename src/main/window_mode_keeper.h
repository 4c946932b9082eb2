#pragma once

#include <functional>
#include <vector>

#include "main/mode_windows.h"
#include "platform/application.h"
#include "platform/taskbar_entry.h"

// What the user asked the program's windows to be.
enum class WindowMode {
    kNormal,     // the main window and the side windows the user opened are shown
    kMinimised,  // the main window is minimised to its taskbar entry, the side windows hidden
    kTray,       // every window hidden, the icon in the notification area stands for them
};

// The application object of a program on a desktop whose window manager changes window states
// on its own. It keeps the mode the user asked for, and only the user's actions change it: the
// menu and the tray icon (Minimize, Restore), the taskbar entry hidden or shown by the tray
// icon, and what the window manager reports of a settled main window (its minimise button, a
// taskbar or pager activation). A state the window manager passes through while it maps the
// main window is no such action: the mode stays, and the main window is asked back into it.
//
// All side windows follow the main window out of the normal mode and come back with it, as
// they were; one the user opens or closes meanwhile is left as the user left it.
class WindowModeKeeper : public Application, public TaskbarEntry {
  public:
    explicit WindowModeKeeper(ModeWindows& windows) : windows_(windows) {}

    WindowMode Mode() const { return mode_; }

    // Raised after a change out of the normal mode, and after the change back into it.
    std::function<void()> OnMinimize;
    std::function<void()> OnRestore;

    // Application: the user's commands.
    void Minimize() override;
    void Restore() override;
    void BringToFront() override;
    // TaskbarEntry: hidden, the minimised program goes into the notification area; shown
    // again, back to its taskbar entry.
    void ShowTaskbarEntry(bool show) override;

    // What the window manager reports of the main window.
    void MainMinimisedByWindowManager();
    void MainRestoredByWindowManager();
    // The main window is on the screen in its normal state after it was shown.
    void MainSettled();
    // A side window was shown or hidden by the user, not by a change of mode.
    void SideWindowChangedByUser(SideWindowId window);

  private:
    void LeaveNormal();
    void PutAway();
    void BringBack();

    ModeWindows& windows_;
    WindowMode mode_ = WindowMode::kNormal;
    // Shown as the window manager has it since the program last showed it; until then a
    // minimised state is the window manager's passing one.
    bool settled_ = false;
    // Inside a change of mode: the windows move once, when the handlers have decided.
    bool changing_ = false;
    std::vector<SideWindowId> putAway_;
};
