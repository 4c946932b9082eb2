#!/usr/bin/env bash
# Builds the Debian packages from a copy of this tree, checks them with lintian, compares their
# contents with packaging/debian-contents/, unpacks them into a temporary folder (nothing is
# installed on this machine) and runs the programs from there: a generated signal through
# vardel-replay, vardeld --version, and the window program as an ordinary user, which must keep
# its settings in that user's ~/.config/vardel and write nowhere else.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d /tmp/vardel-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # the unpacked programs run as another user below

fail() {
    echo "package check: $*" >&2
    exit 1
}

echo "--- building the packages"
# The files git knows and new ones it does not ignore: the tree as it would be committed.
mkdir -p "$work/src/vardel"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$work/src/vardel"
(cd "$work/src/vardel" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
    { tail -40 "$work/build.log"; fail "dpkg-buildpackage failed"; }
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg --print-architecture)
changes="$work/src/vardel_${version}_${arch}.changes"

echo "--- lintian"
# Errors and warnings fail; each one the project accepts is overridden with its reason.
lintian_status=0
lintian --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_status" = 0 ] || fail "lintian found errors or warnings"

echo "--- contents"
for package in vardel vardeld; do
    deb="$work/src/${package}_${version}_${arch}.deb"
    dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./|/|' | sort \
        >"$work/$package.list"
    diff -u "packaging/debian-contents/$package.list" "$work/$package.list" ||
        fail "$package holds other files than packaging/debian-contents/$package.list"
    dpkg-deb -x "$deb" "$work/root"
done
root="$work/root"

echo "--- programs from the unpacked packages"
[ "$("$root/usr/sbin/vardeld" --version)" = "vardeld $version" ] || fail "vardeld --version"
"$root/usr/bin/vardel-signal" --minutes 3 >"$work/signal.edges"
"$root/usr/bin/vardel-replay" --start "2004-07-14 10:35:50" "$work/signal.edges" >"$work/replay.json"
grep -q '"telegram": "2004-07-14 10:38", .*"clock_set": true' "$work/replay.json" ||
    { cat "$work/replay.json"; fail "vardel-replay decoded no generated minute"; }

echo "--- metadata"
appstreamcli validate --no-net "$root/usr/share/metainfo/de.vardel.vardel.metainfo.xml"
desktop-file-validate "$root/usr/share/applications/vardel.desktop"
for page in "$root"/usr/share/man/man*/*.gz; do
    warnings=$(MANWIDTH=80 man -l "$page" 2>&1 >/dev/null) || fail "man -l $(basename "$page")"
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

echo "--- settings of the unpacked programs, run as an ordinary user"
home="$work/home"
mkdir -p "$home"
# Root may write anywhere, so root runs them as nobody; another user runs them as itself, with
# the unpacked folders made read-only as an installed package's are.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    chmod -R a-w "$root"
    trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fi
# A process that has not ended (a zombie has, though kill -0 still finds it).
alive() {
    [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status"
}
# Runs `program` without a display until it handles SIGTERM (its event loop runs), then ends it
# cleanly as a logout would.
run_until_ready() {
    local program=$1
    # setpriv and env replace themselves with the program, so $! is the program's own.
    "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen "$program" \
        >"$work/run.log" 2>&1 &
    local pid=$! tries=0
    # Bit 15 of the caught signals: SIGTERM, which the program catches once it is running.
    until [ -r "/proc/$pid/status" ] &&
        (($(printf '%d' "0x$(awk '/^SigCgt/ {print $2}' "/proc/$pid/status")") & (1 << 14))); do
        alive "$pid" || { cat "$work/run.log"; fail "$program ended early"; }
        ((++tries < 600)) || { kill -9 "$pid"; fail "$program did not start within a minute"; }
        sleep 0.1
    done
    kill -TERM "$pid"
    # A program that hangs at its end (a message box nobody answers) fails after a minute.
    tries=0
    while alive "$pid"; do
        ((++tries < 600)) || { kill -9 "$pid"; fail "$program did not end within a minute"; }
        sleep 0.1
    done
    wait "$pid" || { cat "$work/run.log"; fail "$program did not end cleanly"; }
}

# The demo, first started: it makes the folder and its own file.
touch "$work/before"
run_until_ready "$root/usr/bin/vardel-demo"
[ -f "$home/.config/vardel/Vardel-Demo.ini" ] || fail "vardel-demo kept no ~/.config/vardel/Vardel-Demo.ini"
[ "$(stat -c %a "$home/.config/vardel")" = 700 ] || fail "~/.config/vardel is not the user's alone"

# The program itself, told to take its signal from a joystick that is not there, so that it
# opens no serial port on this machine.
printf '[ComSettings]\nGameport=1\nJoystickNr=1\n' >"$home/.config/vardel/Vardel.ini"
[ "$(id -u)" -ne 0 ] || chown nobody "$home/.config/vardel/Vardel.ini"
run_until_ready "$root/usr/bin/vardel"
grep -q '^WinLeft=' "$home/.config/vardel/Vardel.ini" || fail "vardel did not write ~/.config/vardel/Vardel.ini"

written=$(find "$work" -newer "$work/before" -type f ! -name run.log | sed "s|^$work/||" | sort)
expected=$(printf '%s\n' home/.config/vardel/Vardel-Demo.ini home/.config/vardel/Vardel.ini)
[ "$written" = "$expected" ] || fail "the programs wrote other files: $written"

echo "--- packages pass"
