#include "platform/qt/qt_application.h"

#include <QApplication>
#include <QEvent>

QtApplication::QtApplication(QWidget& mainWindow) : window_(mainWindow) {
    QApplication::setQuitOnLastWindowClosed(false);
    window_.installEventFilter(this);
}

bool QtApplication::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close) {
        QCoreApplication::quit();
    }
    return false;
}

void QtApplication::Minimize() {
    if (window_.isMinimized()) {
        return;
    }
    // The window reports the change at once, and the handler may hide its taskbar entry.
    window_.setWindowState(window_.windowState() | Qt::WindowMinimized);
    if (!taskbarHidden_ && !window_.isVisible()) {
        window_.show();  // never shown yet: it goes to the taskbar minimised
    }
}

void QtApplication::Restore() {
    if (!window_.isMinimized()) {
        return;
    }
    window_.showNormal();
}

void QtApplication::BringToFront() {
    if (window_.isVisible()) {
        window_.raise();
        window_.activateWindow();
    }
}

void QtApplication::ShowTaskbarEntry(bool show) {
    taskbarHidden_ = !show;
    if (show) {
        window_.show();
    } else {
        window_.hide();
    }
}
