#!/usr/bin/python3
"""Drives a running vardel-demo under a window manager and fails on the first lost or stray
window (see wm-check.sh, which starts the desktop and the demo).

With the quality window open: CYCLES cycles of "in Taskleiste" then a click on the icon, and
CYCLES cycles of the window manager's minimise then a click on the icon (single and double
clicks by turns). After every step it waits, with a deadline, until the windows are as they
should be, then checks that they stay so for a moment: which of the demo's windows are mapped,
their state as the window manager keeps it (WM_STATE), and whether the icon is in the
notification area. Mouse and keys go through the XTEST extension, as a user's would, and the
minimise is asked of the window manager as its minimise button or a taskbar asks for it.

Where the notification area takes icons over D-Bus (xfce4-panel), Qt hands it the icon that
way and no window of the demo's stands for it: with "sni" the icon counts as there while the
area lists an item and has drawn it, and a click on it goes to the middle of the area's window.

Usage: wm-windows.py PID CYCLES DESKTOP [sni]   the check; exit status 1 on the first fault
       wm-windows.py --tray                    exit status 0 when screen 0 has a notification area
"""
import subprocess
import sys
import time

from Xlib import X, XK, display, error, protocol
from Xlib.ext import xtest

DEADLINE = 8.0  # seconds for any change to show
HOLD = 0.3  # seconds a reached state must hold
POLL = 0.05
MAIN = "Vardel Uhr"
QUALITY = "Signal Qualität"
STATES = {0: "Withdrawn", 1: "Normal", 3: "Iconic"}


class Fault(Exception):
    pass


class Window:
    def __init__(self, wid, viewable, state, at_root, override, name, managed):
        self.id = wid
        self.managed = managed  # in the window manager's list of its windows
        self.viewable = viewable
        self.state = state  # None: no WM_STATE
        self.at_root = at_root
        self.override = override
        self.name = name

    def shown(self):
        return self.viewable and self.state in (None, "Normal")

    def gone(self):
        # Neither on the screen nor kept by the window manager (in a taskbar, minimised). A
        # window manager may leave a stale WM_STATE on a window it let go.
        return not self.viewable and not self.managed

    def __str__(self):
        return "%d %r %s state=%s %s%s%s" % (
            self.id, self.name, "viewable" if self.viewable else "unmapped", self.state,
            "top" if self.at_root else "child", " managed" if self.managed else "",
            " override" if self.override else "")


class Screen:
    def __init__(self, pid):
        self.d = display.Display()
        self.pid = pid
        self.root = self.d.screen().root
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")
        self.state_atom = self.d.intern_atom("WM_STATE")
        self.name_atom = self.d.intern_atom("_NET_WM_NAME")
        self.utf8 = self.d.intern_atom("UTF8_STRING")
        self.clients_atom = self.d.intern_atom("_NET_CLIENT_LIST")

    def windows(self):
        found = []
        clients = self.root.get_full_property(self.clients_atom, X.AnyPropertyType)
        managed = set(clients.value) if clients is not None else set()

        def walk(window, parent):
            try:
                # One round trip a window: most are not the demo's.
                prop = window.get_property(self.pid_atom, X.AnyPropertyType, 0, 1)
                if prop is not None and prop.value and prop.value[0] == self.pid:
                    attributes = window.get_attributes()
                    state = window.get_full_property(self.state_atom, self.state_atom)
                    name = window.get_full_property(self.name_atom, self.utf8)
                    found.append(Window(
                        window.id, attributes.map_state == X.IsViewable,
                        STATES.get(state.value[0], "?") if state is not None else None,
                        parent == self.root.id, bool(attributes.override_redirect),
                        name.value.decode() if name is not None else "", window.id in managed))
                for child in window.query_tree().children:
                    walk(child, window.id)
            except error.BadWindow:
                pass  # gone while we looked

        walk(self.root, X.NONE)
        # A window reparented while we walked is met twice: the later look counts.
        return list({w.id: w for w in found}.values())


class Check:
    def __init__(self, pid, desktop, sni):
        self.sni = sni
        self.screen = Screen(pid)
        self.pid = pid
        self.desktop = desktop

    def look(self):
        """The main window, the quality window, the icons and the open menus."""
        windows = self.screen.windows()
        # By name: Qt may give a window a new X window when it shows it again. Two shown
        # windows of one name are a fault of their own.
        main = self.named(MAIN, windows)
        quality = self.named(QUALITY, windows)
        # The icon: shown, taken in by the notification area, framed by no window manager.
        icons = [w for w in windows
                 if w.viewable and not w.at_root and w.state is None
                 and w.name not in (MAIN, QUALITY)]
        if self.sni:
            icons = self.sni_icons()
        menus = [w for w in windows if w.viewable and w.at_root and w.override]
        return main, quality, icons, menus, windows

    def sni_icons(self):
        items = subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.kde.StatusNotifierWatcher",
             "--object-path", "/StatusNotifierWatcher", "--method",
             "org.freedesktop.DBus.Properties.Get", "org.kde.StatusNotifierWatcher",
             "RegisteredStatusNotifierItems"], capture_output=True, text=True).stdout
        if "'" not in items:
            return []
        # The area's own window, the panel's plugin that draws the items, once it has drawn one:
        # the area takes the item's picture over D-Bus after the item is listed.
        # The panel may unmap or resize its window between our requests (BadMatch, BadWindow);
        # then the picture is read again from a fresh look at the tree.
        for attempt in range(5):
            try:
                return self.drawn_area_windows()
            except (error.BadMatch, error.BadWindow, error.BadDrawable):
                time.sleep(POLL)
        return self.drawn_area_windows()

    def drawn_area_windows(self):
        drawn = []
        for wid in self.area_windows():
            window = self.screen.d.create_resource_object("window", wid)
            geometry = window.get_geometry()
            pixels = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                                      0xFFFFFFFF).data
            if len(set(pixels[i:i + 4] for i in range(0, len(pixels), 4))) > 1:
                drawn.append(window)
        return drawn

    def area_windows(self):
        found = []

        def walk(window):
            try:
                wm_class = window.get_wm_class()
                if wm_class and wm_class[1] == "Wrapper-2.0" and \
                        window.get_attributes().map_state == X.IsViewable and \
                        window.query_tree().parent != self.screen.root:
                    found.append(window.id)
                for child in window.query_tree().children:
                    walk(child)
            except error.BadWindow:
                pass

        walk(self.screen.root)
        return found[:1]

    def named(self, name, windows):
        candidates = [w for w in windows if w.name == name and w.state != "Withdrawn"]
        shown = [w for w in candidates if w.viewable]
        if len(shown) > 1:
            self.fail("two windows %r" % name, (None, None, None, None, windows))
        return (shown or candidates or [None])[0]

    def wait_for(self, what, test):
        end = time.monotonic() + DEADLINE
        while True:
            seen = self.look()
            if test(*seen[:4]):
                break
            if time.monotonic() > end:
                self.fail(what + ": not reached", seen)
            time.sleep(POLL)
        return seen

    def expect(self, what, test):
        self.wait_for(what, test)
        end = time.monotonic() + HOLD
        while time.monotonic() < end:
            seen = self.look()
            if not test(*seen[:4]):
                self.fail(what + ": did not hold", seen)
            time.sleep(POLL)

    def fail(self, what, seen):
        lines = ["%s: FAIL: %s" % (self.desktop, what), "windows of vardel-demo:"]
        lines += ["  %s" % w for w in seen[4]]
        raise Fault("\n".join(lines))

    def pointer_to(self, x, y):
        xtest.fake_input(self.screen.d, X.MotionNotify, x=x, y=y)
        self.screen.d.sync()

    def click(self, button, times=1):
        for n in range(times):
            xtest.fake_input(self.screen.d, X.ButtonPress, button)
            self.screen.d.sync()
            time.sleep(0.02)  # a hand's press lasts; some panels ignore one that does not
            xtest.fake_input(self.screen.d, X.ButtonRelease, button)
            self.screen.d.sync()
            if n + 1 < times:
                time.sleep(0.08)

    def key(self, name):
        code = self.screen.d.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.screen.d, X.KeyPress, code)
        xtest.fake_input(self.screen.d, X.KeyRelease, code)
        self.screen.d.sync()

    def centre(self, wid, dx=None, dy=None):
        window = self.screen.d.create_resource_object("window", wid)
        geometry = window.get_geometry()
        at = self.screen.root.translate_coords(
            window, geometry.width // 2 if dx is None else dx,
            geometry.height // 2 if dy is None else dy)
        return at.x, at.y

    def minimise(self, wid):
        # ICCCM's request to iconify, as xdotool's windowminimize and taskbars send it.
        d = self.screen.d
        event = protocol.event.ClientMessage(
            window=d.create_resource_object("window", wid),
            client_type=d.intern_atom("WM_CHANGE_STATE"), data=(32, [3, 0, 0, 0, 0]))
        self.screen.root.send_event(
            event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        d.sync()

    def menu_item(self, key):
        # On a loaded machine a click can come before the window takes input; a user clicks
        # again, and so does the check, once, saying so. A lost window still fails it.
        for attempt in (1, 2):
            self.pointer_to(*self.centre(self.look()[0].id, 60, 16))
            self.click(3)
            end = time.monotonic() + DEADLINE / 2
            while not self.look()[3] and time.monotonic() < end:
                time.sleep(POLL)
            if self.look()[3] or attempt == 2:
                break
            print("%s: the menu did not open on the first right click; clicking again"
                  % self.desktop, flush=True)
        self.wait_for("the menu opens", lambda m, q, i, menus: menus)
        self.key(key)
        self.wait_for("the menu closes", lambda m, q, i, menus: not menus)

    def click_icon(self, double):
        icons = self.look()[2]
        if not icons:
            self.fail("no icon to click", self.look())
        self.pointer_to(*self.centre(icons[0].id))
        self.click(1, 2 if double else 1)
        self.pointer_to(5, 5)

    def run(self, cycles):
        self.wait_for("the main window shows", lambda m, q, i, menus: m and m.shown())
        self.menu_item("q")
        _, quality, _, _, _ = self.wait_for("the quality window shows",
                                            lambda m, q, i, menus: q and q.shown())
        # Beside the main window, which it covers at first.
        subprocess.run(["xdotool", "windowmove", str(quality.id), "420", "150"], check=True)
        self.wait_for("the quality window moves aside",
                      lambda m, q, i, menus: self.centre(q.id, 0, 0)[0] >= 400)

        def gone(w):
            return w is None or w.gone()

        def in_tray(m, q, icons, menus):
            return gone(m) and gone(q) and len(icons) == 1

        def normal(m, q, icons, menus):
            return m and m.shown() and q and q.shown() and not icons

        for c in range(1, cycles + 1):
            self.menu_item("t")
            self.expect("cycle %d, in Taskleiste" % c, in_tray)
            self.click_icon(c % 2 == 0)
            self.expect("cycle %d, icon click after in Taskleiste" % c, normal)
        for c in range(1, cycles + 1):
            self.minimise(self.look()[0].id)
            self.expect("cycle %d, minimised by the window manager" % c, in_tray)
            self.click_icon(c % 2 == 0)
            self.expect("cycle %d, icon click after minimise" % c, normal)
        print("%s: %d + %d cycles, no window lost" % (self.desktop, cycles, cycles))


def main():
    if sys.argv[1] == "--tray":
        d = display.Display()
        owner = d.get_selection_owner(d.intern_atom("_NET_SYSTEM_TRAY_S0"))
        return 0 if owner != X.NONE else 1
    check = Check(int(sys.argv[1]), sys.argv[3], sys.argv[4:] == ["sni"])
    try:
        check.run(int(sys.argv[2]))
    except Fault as fault:
        print(fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
