#!/usr/bin/env bash
# Shows the notification-area mode on a virtual screen: starts vardel-demo into the tray under
# Xvfb with a tray host (trayer), takes a screenshot, clicks the icon and takes another one of
# the restored window. Needs xvfb, trayer, xdotool and imagemagick.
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
Xvfb "$display" -screen 0 640x400x24 -nolisten tcp &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
trayer --edge top --align right --widthtype request --height 32 --transparent false \
    --tint 0xc0c0c0 --SetDockType true &
pids+=($!)
sleep 1

# The demo from a folder of its own, started into the notification area.
cp "$build/src/app/vardel-demo" "$work/"
printf '[WindowSettings]\nInTaskleiste=1\n' >"$work/Vardel.ini"
"$work/vardel-demo" >"$work/demo.log" 2>&1 &
demo=$!
pids+=("$demo")
sleep 3
import -window root "$out/1-tray-mode.png"

# The icon sits in trayer's window. The right button opens the program's menu there, with the
# item that restores the window; a left click restores it.
eval "$(xdotool search --onlyvisible --class trayer | head -1 | xargs xdotool getwindowgeometry --shell)"
icon_x=$((X + WIDTH - 12))
icon_y=$((Y + HEIGHT / 2))
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 1
import -window root "$out/2-tray-menu.png"
xdotool key Escape
sleep 0.5
xdotool mousemove "$icon_x" "$icon_y" click 1
sleep 2
import -window root "$out/3-restored.png"

# Back into the notification area from the window's menu, then end the program from the
# icon's menu: no icon may stay behind.
xdotool mousemove 280 300 click 3
sleep 1
import -window root "$out/4-window-menu.png"
xdotool key t
sleep 1
import -window root "$out/5-tray-again.png"
xdotool mousemove "$icon_x" "$icon_y" click 3
sleep 1
xdotool key b
for _ in $(seq 50); do kill -0 "$demo" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$demo" 2>/dev/null; then
    echo "vardel-demo did not end from the tray menu" >&2
    exit 1
fi
status=0
wait "$demo" || status=$?
echo "vardel-demo ended with status $status"
sleep 1
import -window root "$out/6-ended.png"

echo "settings after the run:"
cat "$work/Vardel.ini"
echo "screenshots in $out"
