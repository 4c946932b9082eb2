/*
 * Hides an owner's visible side windows and later shows exactly those again, remembering them in
 * hidden_ between the two calls.
 */
#include "main/qt/owned_windows.h"

#include <utility>

void OwnedWindows::Hide() {
    for (QWidget* child : owner_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const Qt::WindowType type = child->windowType();
        // Menus and tooltips close by themselves.
        if (!child->isWindow() || !child->isVisible() || child->isModal() || type == Qt::Popup ||
            type == Qt::ToolTip) {
            continue;
        }
        child->hide();
        hidden_.append(child);
    }
}

void OwnedWindows::ShowAgain() {
    // The list is emptied first, so a second call shows nothing.
    const QList<QPointer<QWidget>> hidden = std::exchange(hidden_, {});
    for (const QPointer<QWidget>& window : hidden) {
        // Null when the window was destroyed while hidden.
        if (window != nullptr) {
            window->show();
        }
    }
}
