#!/usr/bin/env bash
# Drives vardel-demo on a virtual screen (Xvfb) under real window managers and fails on the
# first lost or stray window: with the quality window open, CYCLES cycles each of
# "in Taskleiste" and of the window manager's minimise, each followed by a click on the icon
# (scripts/wm-windows.py drives them and checks the windows after every step).
#
# The desktops: openbox with trayer, fluxbox with its own tray, and xfwm4 with the notification
# area of xfce4-panel. Each runs in a home of its own, the demo with its own settings file.
# Needs xvfb, xdotool, python3-xlib, openbox, trayer, fluxbox, xfwm4, xfce4-panel, dbus-x11 and
# libglib2.0-bin (gdbus), all installed by scripts/setup.sh.
# Usage: scripts/wm-check.sh [build-dir] [cycles]; WM_CHECK_DESKTOPS picks desktops by name.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
cycles=${2:-20}
demo_bin="$build/src/app/vardel-demo"
[ -x "$demo_bin" ] || { echo "wm-check: no $demo_bin" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    end_all
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "wm-check: $desktop: FAIL: $*" >&2
    failed
}
# Leaves a screenshot and the demo's output, then ends.
failed() {
    if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
        import -window root /tmp/wm-check-fail.png 2>/dev/null &&
            echo "wm-check: screenshot in /tmp/wm-check-fail.png" >&2
    fi
    cp "$work/demo.log" /tmp/wm-check-demo.log 2>/dev/null &&
        echo "wm-check: the demo's output in /tmp/wm-check-demo.log" >&2
    exit 1
}

# until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after SECONDS.
until_ok() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@" 2>/dev/null; do
        (($(date +%s%N) < deadline)) || return 1
        sleep 0.05
    done
}

start_x() {
    rm -f "$work/display"
    Xvfb -displayfd 9 -screen 0 800x600x24 -nolisten tcp 9>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    until_ok 10 grep -q . "$work/display" || fail "Xvfb did not start"
    DISPLAY=":$(head -1 "$work/display")"
    export DISPLAY
    until_ok 10 xdpyinfo >/dev/null || fail "Xvfb does not answer"
}

# The window manager has taken over when the root window names its check window.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
# A notification area has taken the tray selection of screen 0.
tray_running() { /usr/bin/python3 scripts/wm-windows.py --tray; }

# Whether process $1 has ended (a child not yet waited for counts as ended).
gone() {
    local state
    state=$(ps -o stat= -p "$1") || return 0
    [[ $state == Z* ]]
}
# Ends the processes in `pids`, the last started first. Fluxbox now and then blocks SIGTERM
# while it shuts down, so whatever still runs after 5 s is killed.
end_all() {
    local i p
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    for p in "${pids[@]}"; do
        until_ok 5 gone "$p" || kill -9 "$p" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    pids=()
}

stop_desktop() {
    end_all
    unset DISPLAY
}

start_demo() {
    mkdir -p "$work/app"
    cp "$demo_bin" "$work/app/"
    printf '[WindowSettings]\nInTaskleiste=0\nWinLeft=200\nWinTop=250\n' >"$work/app/Vardel-Demo.ini"
    "$work/app/vardel-demo" >"$work/demo.log" 2>&1 &
    demo=$!
    pids+=("$demo")
}

# run_cycles DESKTOP [sni]
run_cycles() {
    desktop=$1
    start_demo
    /usr/bin/python3 scripts/wm-windows.py "$demo" "$cycles" "$desktop" "${@:2}" || failed
    kill "$demo"
}

# A home of its own for each desktop, so that no settings of the user's come in.
fresh_home() {
    export HOME="$work/home-$1"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
    mkdir -p "$XDG_CONFIG_HOME"
}

# start_wm COMMAND...: starts a window manager and waits until it has taken over. On a loaded
# machine one now and then gives up while it starts; a session manager would start it again,
# and so does the check, once, with the first one's log.
start_wm() {
    "$@" >"$work/wm.log" 2>&1 &
    pids+=($!)
    until_ok 15 wm_running && return
    echo "wm-check: $1 did not start; starting it again" >&2
    cat "$work/wm.log" >&2
    kill -9 "${pids[-1]}" 2>/dev/null || true
    "$@" >"$work/wm.log" 2>&1 &
    pids+=($!)
    until_ok 30 wm_running || { cat "$work/wm.log" >&2; fail "$1 did not start"; }
}

check_openbox() {
    fresh_home openbox
    start_x
    start_wm openbox
    trayer --edge top --align right --widthtype request --height 32 --transparent false \
        --tint 0xc0c0c0 --SetDockType true >"$work/tray.log" 2>&1 &
    pids+=($!)
    until_ok 15 tray_running || fail "trayer did not start"
    run_cycles "openbox + trayer"
    stop_desktop
}

check_fluxbox() {
    fresh_home fluxbox
    # The toolbar with its notification area, and nothing that opens a window of its own.
    mkdir -p "$HOME/.fluxbox"
    printf 'session.screen0.toolbar.visible: true\nsession.screen0.toolbar.tools: iconbar, systemtray, clock\n' \
        >"$HOME/.fluxbox/init"
    start_x
    start_wm fluxbox -rc "$HOME/.fluxbox/init"
    until_ok 15 tray_running || fail "fluxbox has no notification area"
    run_cycles "fluxbox"
    stop_desktop
}

check_xfce() {
    fresh_home xfce
    # One panel with a notification area only, and no first-run question.
    local channel="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$channel"
    cat >"$channel/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
XML
    start_x
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
    start_wm xfwm4 --compositor=off
    xfce4-panel >"$work/tray.log" 2>&1 &
    pids+=($!)
    until_ok 20 tray_running || fail "xfce4-panel has no notification area"
    run_cycles "xfwm4 + xfce4-panel" sni
    stop_desktop
}

desktops=${WM_CHECK_DESKTOPS:-openbox fluxbox xfce}
for d in $desktops; do
    desktop=$d
    "check_$d"
done
echo "wm-check: all desktops passed"
