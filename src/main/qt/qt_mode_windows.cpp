/*
 * Carries out the window commands on the main window and its side windows, and tells the keeper
 * about changes that come from elsewhere. Both directions meet in moving_: a command raises it for
 * its duration, and the event filter reports no state, show or hide event delivered meanwhile.
 * Side windows travel as ids made from their addresses and are looked up again among the main
 * window's children before use. With no keeper set nothing is reported, but the commands still
 * work.
 */
#include "main/qt/qt_mode_windows.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "main/window_mode_keeper.h"

namespace {

// Counts a command of the program's own while it runs.
class Moving {
  public:
    // A count instead of a flag lets commands nest: when the inner one ends, 2 drops to 1 and the
    // outer one is still marked.
    explicit Moving(int& depth) : depth_(depth) { ++depth_; }
    ~Moving() { --depth_; }
    Moving(const Moving&) = delete;
    Moving& operator=(const Moving&) = delete;

  private:
    int& depth_;
};

SideWindowId IdOf(const QWidget* window) {
    return reinterpret_cast<SideWindowId>(window);
}

// A window of the main window's that follows it. Menus and tooltips close by themselves, and
// a dialog waiting for an answer stays: hiding it would cancel it.
bool IsSideWindow(const QWidget& child) {
    // isWindow leaves out the widgets embedded in the main window, which are its children as well.
    const Qt::WindowType type = child.windowType();
    return child.isWindow() && !child.isModal() && type != Qt::Popup && type != Qt::ToolTip;
}

void ShowNormally(QWidget& window) {
    // A window the window manager minimised together with the main window would otherwise be
    // mapped minimised again.
    if (window.isMinimized()) {
        // Clears one bit and keeps the others, so a window that was maximised before it was
        // minimised comes back maximised.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    window.show();
}

}  // namespace

QtModeWindows::QtModeWindows(QWidget& mainWindow) : main_(mainWindow) {
    QApplication::setQuitOnLastWindowClosed(false);
    main_.installEventFilter(this);
    // Children made before the filter was installed send it no ChildAdded, so they are picked up
    // here.
    for (QObject* child : main_.children()) {
        WatchSide(child);
    }
}

void QtModeWindows::WatchSide(QObject* child) {
    // A child announced by ChildAdded may still be under construction, so its window type is not
    // judged until it is shown or hidden.
    if (child->isWidgetType()) {
        child->installEventFilter(this);
        // The id is taken now because destroyed is emitted from the QObject destructor, when the
        // widget part no longer exists.
        connect(child, &QObject::destroyed, this, [this, id = IdOf(static_cast<QWidget*>(child))] {
            if (keeper_ != nullptr) {
                keeper_->SideWindowChangedByUser(id);  // gone: nothing to bring back
            }
        });
    }
}

bool QtModeWindows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &main_) {
        MainEvent(event);
        return false;
    }
    if (watched == main_.windowHandle()) {
        // On the screen as the window manager put it.
        if (event->type() == QEvent::Expose && main_.windowHandle()->isExposed() &&
            !main_.isMinimized() && keeper_ != nullptr) {
            keeper_->MainSettled();
        }
        return false;
    }
    const auto* side = qobject_cast<QWidget*>(watched);
    // Spontaneous events come from the window system, not from a show or hide call in the program.
    const bool userChange = (event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
                            !event->spontaneous() && moving_ == 0;
    // The parent is checked again because a child moved to another parent keeps this filter.
    if (side != nullptr && side->parentWidget() == &main_ && userChange && IsSideWindow(*side) &&
        keeper_ != nullptr) {
        keeper_->SideWindowChangedByUser(IdOf(side));
    }
    return false;
}

void QtModeWindows::MainEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::Close:
            QCoreApplication::quit();
            break;
        case QEvent::ChildAdded:
            WatchSide(static_cast<QChildEvent*>(event)->child());
            break;
        case QEvent::Show:
            // The native window exists from now on; it tells when it is exposed.
            if (QWindow* native = main_.windowHandle(); native != nullptr) {
                // Show arrives at every showing, perhaps with a new native window; removing first
                // leaves exactly one filter on it.
                native->removeEventFilter(this);
                native->installEventFilter(this);
            }
            break;
        case QEvent::WindowStateChange: {
            if (moving_ != 0 || keeper_ == nullptr) {
                break;
            }
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            // Maximising raises this event too. Comparing the old and new minimised bit lets such
            // a change pass unreported.
            const bool was = change->oldState().testFlag(Qt::WindowMinimized);
            if (main_.isMinimized() && !was) {
                keeper_->MainMinimisedByWindowManager();
            } else if (!main_.isMinimized() && was) {
                keeper_->MainRestoredByWindowManager();
            }
            break;
        }
        default:
            break;
    }
}

void QtModeWindows::ShowMain() {
    const Moving moving(moving_);
    ShowNormally(main_);
}

void QtModeWindows::MinimiseMain() {
    const Moving moving(moving_);
    // Hidden so far: mapped straight into its taskbar entry.
    main_.showMinimized();
}

void QtModeWindows::WithdrawMain() {
    const Moving moving(moving_);
    main_.hide();
}

void QtModeWindows::RaiseMain() {
    if (main_.isVisible()) {
        main_.raise();
        main_.activateWindow();
    }
}

std::vector<SideWindowId> QtModeWindows::ShownSideWindows() {
    std::vector<SideWindowId> shown;
    for (QWidget* child : main_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (IsSideWindow(*child) && child->isVisible()) {
            shown.push_back(IdOf(child));
        }
    }
    return shown;
}

QWidget* QtModeWindows::Side(SideWindowId window) const {
    for (QWidget* child : main_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The id is compared and never dereferenced, so one whose window is gone yields null, and
        // HideSide and ShowSide then do nothing.
        if (IdOf(child) == window) {
            return child;
        }
    }
    return nullptr;
}

void QtModeWindows::HideSide(SideWindowId window) {
    if (QWidget* side = Side(window)) {
        // Must precede hide(), whose Hide event reaches eventFilter before the call returns and
        // would count as the user's.
        const Moving moving(moving_);
        side->hide();
    }
}

void QtModeWindows::ShowSide(SideWindowId window) {
    if (QWidget* side = Side(window)) {
        const Moving moving(moving_);
        ShowNormally(*side);
    }
}
