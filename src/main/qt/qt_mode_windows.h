#pragma once

#include <QObject>
#include <QWidget>

#include "main/mode_windows.h"

class WindowModeKeeper;

// The main window and its side windows (the windows it owns) as the window modes move them,
// and what the window manager and the user do to them, told to the keeper of the modes. The
// program ends when the main window closes, not when its last visible window does: in the
// notification area no window is visible, and closing another window must not end it then.
class QtModeWindows : public QObject, public ModeWindows {
  public:
    explicit QtModeWindows(QWidget& mainWindow);

    // Where the reports go; none: nowhere.
    void ReportTo(WindowModeKeeper* keeper) { keeper_ = keeper; }

    void ShowMain() override;
    void MinimiseMain() override;
    void WithdrawMain() override;
    void RaiseMain() override;
    std::vector<SideWindowId> ShownSideWindows() override;
    void HideSide(SideWindowId window) override;
    void ShowSide(SideWindowId window) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void WatchSide(QObject* child);
    QWidget* Side(SideWindowId window) const;
    void MainEvent(QEvent* event);

    QWidget& main_;
    WindowModeKeeper* keeper_ = nullptr;
    // Inside one of the commands above: the changes the windows report are the program's own.
    int moving_ = 0;
};
