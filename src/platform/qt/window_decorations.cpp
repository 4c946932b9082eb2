#include "platform/qt/window_decorations.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The fields and bits of _MOTIF_WM_HINTS that window managers read.
constexpr uint32_t kHintFunctions = 1U << 0;
constexpr uint32_t kHintDecorations = 1U << 1;
constexpr uint32_t kFunctionResize = 1U << 1;
constexpr uint32_t kFunctionMove = 1U << 2;
constexpr uint32_t kFunctionMinimise = 1U << 3;
constexpr uint32_t kDecorBorder = 1U << 1;
constexpr uint32_t kDecorTitle = 1U << 3;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void WriteHints(QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || x11 == nullptr ||
        x11->connection() == nullptr || window.windowHandle() == nullptr) {
        return;  // no X11 display: nothing to ask
    }
    xcb_connection_t* connection = x11->connection();
    static const xcb_atom_t hintsAtom = Atom(connection, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE) {
        return;
    }
    // Moving, and minimising with the main window, stay allowed; the size is fixed anyway.
    const std::array<uint32_t, 5> hints{kHintFunctions | kHintDecorations,
                                        kFunctionMove | kFunctionResize | kFunctionMinimise,
                                        kDecorBorder | kDecorTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), hintsAtom, hintsAtom, 32,
                        static_cast<uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

// Writes the hints when the window is about to be mapped: Qt has written its own by then.
class NoBorderIcons : public QObject {
  public:
    explicit NoBorderIcons(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            WriteHints(window_);
        }
        return false;
    }

  private:
    QWidget& window_;
};

}  // namespace

void AskForNoBorderIcons(QWidget& window) {
    new NoBorderIcons(window);
    if (window.isVisible()) {
        WriteHints(window);
    }
}

void RenewNoBorderIcons(QWidget& window) {
    if (window.isVisible()) {
        WriteHints(window);
    }
}
