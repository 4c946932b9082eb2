/*
 * Carries out add, modify and delete requests on a map of tray icons keyed by uID, and reports
 * clicks on them as window messages. Shell_NotifyIcon makes or finds the entry and lets Apply copy
 * the flagged fields into it. An activation is translated at once but queued through the event
 * loop, and Deliver then looks the entry up again before it calls the window. The window is a
 * plain pointer, so it must stay valid for as long as an entry names it.
 */
#include "platform/qt/qt_notification_area.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QPixmap>
#include <QStyle>
#include <QStyleHints>
#include <QTimer>

namespace {

// Reasons without a case of their own, such as a middle click, become WM_MBUTTONDOWN.
uint32_t MouseMessage(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return WM_LBUTTONDOWN;
        case QSystemTrayIcon::DoubleClick:
            return WM_LBUTTONDBLCLK;
        case QSystemTrayIcon::Context:
            return WM_RBUTTONDOWN;
        default:
            return WM_MBUTTONDOWN;
    }
}

// A null handle, or data that cannot be decoded, leaves the pixmap null and so gives an empty
// icon.
QIcon ToQIcon(HICON picture) {
    QPixmap pixmap;
    if (picture != nullptr) {
        pixmap.loadFromData(reinterpret_cast<const uchar*>(picture->encoded.data()),
                            static_cast<uint>(picture->encoded.size()));
    }
    return QIcon(pixmap);
}

}  // namespace

// The style's picture is stored as PNG bytes because ToQIcon decodes pictures from their encoded
// form. A QApplication must exist before this runs.
QtNotificationArea::QtNotificationArea() {
    const QPixmap pixmap = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    standard_.encoded = png.toStdString();
}

QtNotificationArea::~QtNotificationArea() = default;

bool QtNotificationArea::Shell_NotifyIcon(uint32_t message, const NOTIFYICONDATA& data) {
    const auto it = icons_.find(data.uID);
    switch (message) {
        case NIM_ADD: {
            if (it != icons_.end()) {
                return false;
            }
            Entry& entry = icons_[data.uID];
            entry.icon = std::make_unique<QSystemTrayIcon>();
            // The lambda keeps the id and not the entry, which may be erased before the delivery
            // runs.
            const uintptr_t id = data.uID;
            QObject::connect(entry.icon.get(), &QSystemTrayIcon::activated,
                             [this, id](QSystemTrayIcon::ActivationReason reason) {
                                 // Like a posted message: the handler may delete this very
                                 // icon, which must not happen inside its own event.
                                 const uint32_t mouse = MouseMessage(reason);
                                 QTimer::singleShot(0, &deliveries_,
                                                    [this, id, mouse] { Deliver(id, mouse); });
                             });
            Apply(entry, data);
            entry.icon->show();
            return true;
        }
        case NIM_MODIFY:
            if (it == icons_.end()) {
                return false;
            }
            Apply(it->second, data);
            return true;
        case NIM_DELETE:
            if (it == icons_.end()) {
                return false;
            }
            it->second.icon->hide();
            icons_.erase(it);
            return true;
        default:
            return false;
    }
}

// Fields without their flag keep their values: a NIM_MODIFY with only NIF_TIP changes the tooltip
// and leaves window, message and picture alone.
void QtNotificationArea::Apply(Entry& entry, const NOTIFYICONDATA& data) {
    if ((data.uFlags & NIF_MESSAGE) != 0) {
        entry.window = data.hWnd;
        entry.callbackMessage = data.uCallbackMessage;
    }
    if ((data.uFlags & NIF_ICON) != 0) {
        entry.icon->setIcon(ToQIcon(data.hIcon));
    }
    if ((data.uFlags & NIF_TIP) != 0) {
        entry.icon->setToolTip(QString::fromUtf8(data.szTip));
    }
}

void QtNotificationArea::Deliver(uintptr_t id, uint32_t mouseMessage) {
    const auto it = icons_.find(id);
    if (it == icons_.end() || it->second.window == nullptr) {
        return;  // the icon went away meanwhile
    }
    TMessage message{it->second.callbackMessage, id, mouseMessage, 0};
    // The handler may send NIM_DELETE and erase this entry, so the iterator must not be used after
    // the call.
    it->second.window->HandleMessage(message);
}

int QtNotificationArea::GetDoubleClickTime() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void QtNotificationArea::GetCursorPos(int& x, int& y) {
    const QPoint position = QCursor::pos();
    x = position.x();
    y = position.y();
}

bool QtNotificationArea::Available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}
