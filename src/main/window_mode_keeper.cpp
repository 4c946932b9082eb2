#include "main/window_mode_keeper.h"

#include <algorithm>
#include <utility>

void WindowModeKeeper::Minimize() {
    if (mode_ != WindowMode::kNormal) {
        return;
    }
    LeaveNormal();
    if (mode_ == WindowMode::kTray) {
        windows_.WithdrawMain();
    } else {
        windows_.MinimiseMain();
    }
}

void WindowModeKeeper::MainMinimisedByWindowManager() {
    if (mode_ != WindowMode::kNormal) {
        return;  // withdrawn or minimised already: a late report of what the program did
    }
    if (!settled_) {
        // Passing through while the window is mapped; the user has not seen it yet.
        windows_.ShowMain();
        return;
    }
    // The minimise button: the main window is minimised already.
    LeaveNormal();
    if (mode_ == WindowMode::kTray) {
        windows_.WithdrawMain();
    }
}

void WindowModeKeeper::LeaveNormal() {
    mode_ = WindowMode::kMinimised;
    settled_ = false;
    changing_ = true;
    if (OnMinimize) {
        OnMinimize();  // may take the program on into the notification area
    }
    changing_ = false;
    PutAway();
}

void WindowModeKeeper::Restore() {
    if (mode_ == WindowMode::kNormal) {
        return;
    }
    mode_ = WindowMode::kNormal;
    settled_ = false;
    windows_.ShowMain();
    BringBack();
    if (OnRestore) {
        OnRestore();
    }
}

void WindowModeKeeper::MainRestoredByWindowManager() {
    if (mode_ != WindowMode::kMinimised) {
        return;  // shown already, or withdrawn: only the icon brings it back from there
    }
    // A taskbar or pager activation: the window manager has shown the main window.
    mode_ = WindowMode::kNormal;
    settled_ = true;
    BringBack();
    if (OnRestore) {
        OnRestore();
    }
}

void WindowModeKeeper::MainSettled() {
    if (mode_ == WindowMode::kNormal) {
        settled_ = true;
    }
}

void WindowModeKeeper::BringToFront() {
    if (mode_ == WindowMode::kNormal) {
        windows_.RaiseMain();
    }
}

void WindowModeKeeper::ShowTaskbarEntry(bool show) {
    if (!show && mode_ == WindowMode::kMinimised) {
        mode_ = WindowMode::kTray;
        if (!changing_) {
            windows_.WithdrawMain();
        }
    } else if (show && mode_ == WindowMode::kTray) {
        mode_ = WindowMode::kMinimised;
        if (!changing_) {
            windows_.MinimiseMain();
        }
    }
}

void WindowModeKeeper::SideWindowChangedByUser(SideWindowId window) {
    std::erase(putAway_, window);
}

void WindowModeKeeper::PutAway() {
    for (const SideWindowId window : windows_.ShownSideWindows()) {
        windows_.HideSide(window);
        putAway_.push_back(window);
    }
}

void WindowModeKeeper::BringBack() {
    // After the main window, so that they stand in front of it.
    for (const SideWindowId window : std::exchange(putAway_, {})) {
        windows_.ShowSide(window);
    }
}
