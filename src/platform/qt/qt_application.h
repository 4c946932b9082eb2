#pragma once

#include <QObject>
#include <QWidget>

#include "platform/application.h"
#include "platform/taskbar_entry.h"

// Minimise and restore of a program whose one main window carries its taskbar entry. The
// window reports the changes of its state; this only asks for them. The program ends when the
// main window closes, not when its last visible window does: in the notification area the main
// window is hidden, and closing another window must not end the program then.
class QtApplication : public QObject, public Application, public TaskbarEntry {
  public:
    explicit QtApplication(QWidget& mainWindow);

    void Minimize() override;
    void Restore() override;
    void BringToFront() override;
    // A window that is not mapped has no taskbar entry.
    void ShowTaskbarEntry(bool show) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    bool taskbarHidden_ = false;
};
