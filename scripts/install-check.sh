#!/usr/bin/env bash
# Installs a built tree into a temporary home (a path with a blank) and checks what its user
# gets: the four programs with their links, a valid desktop entry, the icon in both sizes, a
# program that reads and writes its settings beside itself, and an uninstaller that removes
# every file and link the install put in place. The build tree is left as it was found: its
# install_manifest.txt, which lists the user's own install, comes back.
# Usage: scripts/install-check.sh [build-dir]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")

home=$(mktemp -d "${TMPDIR:-/tmp}/vardel install-check.XXXXXX")
manifest=$build/install_manifest.txt
had_manifest=
if [ -e "$manifest" ]; then
    cp -p "$manifest" "$home/install_manifest.saved"
    had_manifest=1
fi
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$had_manifest" ]; then
        cp -p "$home/install_manifest.saved" "$manifest"
    else
        rm -f "$manifest"
    fi
    rm -rf "$home"
}
trap cleanup EXIT
fail() {
    echo "install-check: $*" >&2
    exit 1
}

prefix=$home/.local
dir=$prefix/opt/vardel
cmake --install "$build" --prefix "$prefix" >/dev/null

for program in vardel vardel-demo vardel-replay vardel-signal vardel-uninstall; do
    [ -x "$dir/$program" ] || fail "$program not installed in $dir"
    [ -L "$prefix/bin/$program" ] || fail "no link $prefix/bin/$program"
    [ "$(readlink -f "$prefix/bin/$program")" = "$(readlink -f "$dir/$program")" ] ||
        fail "$prefix/bin/$program does not lead to $dir/$program"
done
"$prefix/bin/vardel-signal" --start "2004-07-14 10:36:00" --minutes 3 |
    "$prefix/bin/vardel-replay" --start "2004-07-14 10:35:50" >"$home/replay.out" ||
    fail "vardel-signal or vardel-replay does not run"
grep -q '2004-07-14' "$home/replay.out" || fail "vardel-replay decoded nothing"

[ -f "$dir/README.md" ] || fail "the guide the about box opens is not beside the program"

entry=$prefix/share/applications/vardel.desktop
desktop-file-validate "$entry" || fail "desktop entry not valid"
grep -qxF "Exec=\"$dir/vardel\"" "$entry" || fail "desktop entry does not start $dir/vardel"
grep -qx 'Icon=vardel' "$entry" || fail "desktop entry names no icon"

python3 - "$prefix/share/icons/hicolor" "$build/icon/vardel.png" <<'PY' || fail "icon missing or wrong"
import struct, sys, xml.etree.ElementTree as ET
icons = sys.argv[1]
with open(icons + "/32x32/apps/vardel.png", "rb") as f:
    head = f.read(24)
assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
assert struct.unpack(">II", head[16:24]) == (32, 32), "PNG not 32 x 32"
with open(icons + "/32x32/apps/vardel.png", "rb") as f, open(sys.argv[2], "rb") as g:
    assert f.read() == g.read(), "PNG not the one the program shows"
assert ET.parse(icons + "/scalable/apps/vardel.svg").getroot().tag.endswith("svg"), "not SVG"
PY

# The installed program, started through its link, finds and keeps its settings beside
# itself. It listens to the (absent) game port, and its serial ports lead nowhere, so no
# device is opened; a stored left edge beyond the screen comes back clamped.
mkdir "$dir/ports"
ln -s /dev/null "$dir/ports/COM1"
printf '[ComSettings]\nGameport=1\n[WindowSettings]\nWinLeft=5000\nWinTop=7\n' >"$dir/Vardel.ini"
HOME=$home QT_QPA_PLATFORM=offscreen "$prefix/bin/vardel" &
pid=$!
# Ready once it handles SIGTERM itself (bit 15 of its caught signals).
for _ in $(seq 100); do
    caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    if (((0x$caught >> 14) & 1)); then break; fi
    sleep 0.1
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "vardel ended with status $status"
grep -qx 'WinLeft=2048' "$dir/Vardel.ini" || fail "settings not written beside the program"
grep -qx 'WinTop=7' "$dir/Vardel.ini" || fail "settings not read beside the program"

# The uninstaller works from its own list, whatever became of the build tree meanwhile.
mv "$manifest" "$home/manifest.of-this-install"
"$prefix/bin/vardel-uninstall" || fail "vardel-uninstall failed"
while IFS= read -r path || [ -n "$path" ]; do
    if [ -e "$path" ] || [ -L "$path" ]; then fail "uninstall left $path"; fi
done <"$home/manifest.of-this-install"
# What the user made stays: the settings file and the ports/ link.
left=$(cd "$prefix" && find . \( -type f -o -type l \) | sort | tr '\n' ' ')
[ "$left" = "./opt/vardel/Vardel.ini ./opt/vardel/ports/COM1 " ] ||
    fail "uninstall left in $prefix: $left"
echo "install-check: ok"
