#!/usr/bin/env bash
# Shows the notification-area behaviour on a virtual screen (Xvfb) with a tray host (trayer):
#   1. the quality window open, "in Taskleiste", then a click on the icon: both windows go and
#      come back together;
#   2. a start with "InTaskleiste=1" before the tray host exists, the host started 5 s later:
#      the icon appears and no window stays;
#   3. the about box;
#   4. "im Vordergrund" set: one click on the icon brings the window back, without and with a
#      window manager (openbox).
# vardel-demo runs from a folder of its own with its own settings file. Needs xvfb, trayer,
# xdotool and imagemagick (and openbox for the last step).
# Usage: scripts/tray-screenshots.sh [build-dir] [output-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
out=$(realpath -m "${2:-tray-screenshots}")
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cp "$build/src/app/vardel-demo" "$work/"

shot() { import -window root "$out/$1.png"; }
start_tray() {
    trayer --edge top --align right --widthtype request --height 32 --transparent false \
        --tint 0xc0c0c0 --SetDockType true &
    tray=$!
    pids+=("$tray")
    sleep 1
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
start_demo() {
    printf '%b' "$1" >"$work/Vardel-Demo.ini"
    "$work/vardel-demo" >>"$work/demo.log" 2>&1 &
    demo=$!
    pids+=("$demo")
}
# The icon sits at the right end of trayer's window.
icon_position() {
    eval "$(xdotool search --onlyvisible --class trayer | head -1 | xargs xdotool getwindowgeometry --shell)"
    icon_x=$((X + WIDTH - 12))
    icon_y=$((Y + HEIGHT / 2))
}
click_icon() {
    icon_position
    xdotool mousemove "$icon_x" "$icon_y" click 1
    sleep 2
}
# The shown window of that title.
window_of() { xdotool search --onlyvisible --name "^$1\$" | head -1; }
# Right click into the main window, then the item of that key.
window_menu() {
    xdotool mousemove --window "$(window_of "Vardel Uhr")" 60 16 click 3
    sleep 1
    xdotool key "$1"
    sleep 1
}
# Opens the quality window and moves it beside the main window, which it covers at first.
open_quality() {
    window_menu q
    xdotool windowmove "$(window_of "Signal Qualität")" 420 200
    sleep 1
}

# 1. The quality window follows the main window into the notification area and back.
start_tray
start_demo '[WindowSettings]\nInTaskleiste=0\nWinLeft=200\nWinTop=250\n'
sleep 3
open_quality
shot 1-quality-open
window_menu t
shot 2-both-in-tray
click_icon
shot 3-both-back
window_menu i
shot 4-about-box
eval "$(xdotool getwindowgeometry --shell "$(window_of "Info Vardel Software")")"
import -window root -crop $((WIDTH + 20))x$((HEIGHT + 40))+$((X - 10))+$((Y - 30)) "$out/4-about-box-detail.png"
xdotool key Return
sleep 1
stop "$demo"
stop "$tray"

# 2. The tray host comes 5 s after the program, which was told to start in it.
start_demo '[WindowSettings]\nInTaskleiste=1\n'
sleep 2
shot 5-no-tray-yet
sleep 3
start_tray
sleep 3
shot 6-tray-appeared
echo "windows of vardel-demo shown after the tray appeared:"
xdotool search --onlyvisible --pid "$demo" 2>/dev/null | while read -r w; do
    echo "  $w $(xdotool getwindowname "$w")"
done

# 3. "im Vordergrund": one click on the icon brings the window back, without a window manager.
stop "$demo"
start_demo '[WindowSettings]\nInTaskleiste=1\nStayOnTop=1\n'
sleep 3
click_icon
shot 7-on-top-restored-without-wm
stop "$demo"

# ... and with one, which takes the tray host in hand when it starts after it.
stop "$tray"
openbox &
pids+=($!)
sleep 1
start_tray
start_demo '[WindowSettings]\nInTaskleiste=1\nStayOnTop=1\n'
sleep 3
click_icon
shot 8-on-top-restored-with-wm
echo "vardel-demo's windows and their transient owners with a window manager:"
open_quality
for w in $(xdotool search --onlyvisible --pid "$demo"); do
    echo "  $w $(xdotool getwindowname "$w") $(xprop -id "$w" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE | tr '\n' ' ')"
done
shot 9-with-wm-quality
stop "$demo"

echo "settings after the runs:"
cat "$work/Vardel-Demo.ini"
echo "screenshots in $out"
