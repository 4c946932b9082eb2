/*
 * Forwards Popup to a QMenu it does not own.
 */
#include "platform/qt/qt_popup_menu.h"

#include <QPoint>

QtPopupMenu::QtPopupMenu(QMenu& menu) : menu_(&menu) {
    destroyed_ = QObject::connect(&menu, &QObject::destroyed, [this] {
        menu_ = nullptr;
        NotifyRemoval();
    });
}

QtPopupMenu::~QtPopupMenu() {
    // The menu may outlive this object, which the lambda captured.
    QObject::disconnect(destroyed_);
}

void QtPopupMenu::Popup(int x, int y) {
    if (menu_ != nullptr) {
        menu_->exec(QPoint(x, y));
    }
}
