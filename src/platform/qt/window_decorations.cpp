#include "platform/qt/window_decorations.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <algorithm>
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
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(
        connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The X11 connection the window's native window is on; none without an X11 display.
xcb_connection_t* X11Connection(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || x11 == nullptr ||
        window.windowHandle() == nullptr) {
        return nullptr;
    }
    return x11->connection();
}

void WriteHints(QWidget& window) {
    xcb_connection_t* connection = X11Connection(window);
    if (connection == nullptr) {
        return;
    }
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

// Adds the taskbar's skip flag to the state the window is mapped with. Qt merges its own into
// what it finds there, and a window manager drops the state when the window is withdrawn, so
// it is added before every map.
void WriteSkipTaskbar(QWidget& window) {
    xcb_connection_t* connection = X11Connection(window);
    if (connection == nullptr) {
        return;
    }
    static const xcb_atom_t stateAtom = Atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t skipAtom = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (stateAtom == XCB_ATOM_NONE || skipAtom == XCB_ATOM_NONE) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, stateAtom, XCB_ATOM_ATOM, 0, 64), nullptr);
    bool present = false;
    if (reply != nullptr && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        present = std::find(atoms, atoms + xcb_get_property_value_length(reply) / 4, skipAtom) !=
                  atoms + xcb_get_property_value_length(reply) / 4;
    }
    std::free(reply);
    if (!present) {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, stateAtom, XCB_ATOM_ATOM, 32, 1,
                            &skipAtom);
        xcb_flush(connection);
    }
}

// Writes what the window asks for when it is about to be mapped: Qt has written its own by then.
class MapHints : public QObject {
  public:
    MapHints(QWidget& window, void (*write)(QWidget&))
        : QObject(&window), window_(window), write_(write) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            write_(window_);
        }
        return false;
    }

  private:
    QWidget& window_;
    void (*write_)(QWidget&);
};

}  // namespace

void AskForNoBorderIcons(QWidget& window) {
    new MapHints(window, WriteHints);
    if (window.isVisible()) {
        WriteHints(window);
    }
}

void RenewNoBorderIcons(QWidget& window) {
    if (window.isVisible()) {
        WriteHints(window);
    }
}

void KeepOffTaskbar(QWidget& window) {
    new MapHints(window, WriteSkipTaskbar);
}
