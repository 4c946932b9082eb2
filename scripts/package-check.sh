#!/usr/bin/env bash
# Builds the Debian packages from a copy of this tree, checks them with lintian, compares their
# contents with packaging/debian-contents/, reads their maintainer scripts, unpacks them into a
# temporary folder and runs the programs from there: a generated signal through vardel-replay,
# vardeld --version, and the window program as an ordinary user, which must keep its settings
# in that user's ~/.config/vardel and write nowhere else. Run as root on a machine without
# Vardel's packages, it then installs them with the clock group agreed to, checks the group,
# the copy that may set the clock and an override by dpkg-statoverride, runs the autopkgtests
# with autopkgtest's null runner and purges the packages again. Nothing sets the clock.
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
# The autopkgtests run from a clean copy of the tree, as from an unpacked source package.
cp -a "$work/src/vardel" "$work/tree"
# The compiler cache, where there is one, also across the temporary folders of these builds.
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
    # debhelper gives the build a home of its own, so the cache is named by its folder.
    CCACHE_DIR=$(ccache -k cache_dir)
    export CCACHE_DIR CCACHE_BASEDIR=$work/src/vardel CCACHE_NOHASHDIR=1
fi
(cd "$work/src/vardel" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
    { tail -40 "$work/build.log"; fail "dpkg-buildpackage failed"; }
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg --print-architecture)
changes="$work/src/vardel_${version}_${arch}.changes"

echo "--- lintian"
# Errors and warnings fail; each one the project accepts is overridden with its reason.
lintian_status=0
# --pedantic shows every level's tags; those of the default level among them.
lintian --pedantic --fail-on error,warning "$changes" >"$work/lintian.log" 2>&1 || lintian_status=$?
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

echo "--- maintainer scripts"
mkdir -p "$work/control"
for package in vardel vardeld; do
    dpkg-deb -e "$work/src/${package}_${version}_${arch}.deb" "$work/control/$package"
done
scripts=$work/control/vardeld
# An upgrade restarts the daemon (deb-systemd-invoke leaves a unit alone that is neither enabled
# nor running, so the first install starts nothing), the prerm stops it, nothing enables it.
grep -q '_dh_action=restart' "$scripts/postinst" &&
    grep -q 'deb-systemd-invoke $_dh_action .vardeld.service' "$scripts/postinst" ||
    fail "vardeld's postinst does not restart the daemon after an upgrade"
grep -q "deb-systemd-invoke stop 'vardeld.service'" "$scripts/prerm" ||
    fail "vardeld's prerm does not stop the daemon"
# debhelper's form that enables the unit again only where the administrator had enabled it.
grep -q "deb-systemd-helper debian-installed 'vardeld.service'" "$scripts/postinst" ||
    fail "vardeld's postinst enables the daemon"
grep -q 'Template: vardel/clock-group' "$work/control/vardel/templates" &&
    grep -q 'Description-de.UTF-8:' "$work/control/vardel/templates" ||
    fail "vardel's debconf question is missing, or its German text"
grep -q 'dpkg-statoverride --list' "$work/control/vardel/postinst" ||
    fail "vardel's postinst does not respect dpkg-statoverride"

echo "--- licence"
cmp -s COPYING /usr/share/common-licenses/GPL-3 || fail "COPYING is not the GPL-3 as published"
for package in vardel vardeld; do
    grep -q '^License: GPL-3+$' "$root/usr/share/doc/$package/copyright" &&
        grep -q '/usr/share/common-licenses/GPL-3' "$root/usr/share/doc/$package/copyright" ||
        fail "$package's copyright does not name GPL-3+"
done
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$root/usr/share/metainfo/de.vardel.vardel.metainfo.xml" || fail "the metainfo names another licence"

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
# cleanly as a logout would. A second argument names a function that is given the running
# program's process id first.
run_until_ready() {
    local program=$1 on_ready=${2:-}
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
    [ -z "$on_ready" ] || "$on_ready" "$pid"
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

if [ "$(id -u)" -ne 0 ] || dpkg-query -W vardel vardeld >/dev/null 2>&1; then
    echo "--- not installed: that needs root and a machine without Vardel's packages"
    echo "--- packages pass"
    exit 0
fi

echo "--- installed on this machine"
copy=/usr/libexec/vardel/vardel
had_group=
if getent group vardel >/dev/null; then had_group=1; fi
uninstall() {
    dpkg-statoverride --remove "$copy" >/dev/null 2>&1 || true
    dpkg --purge vardel vardeld >/dev/null 2>&1 || true
    if [ -z "$had_group" ] && getent group vardel >/dev/null; then delgroup --quiet vardel || true; fi
}
trap 'uninstall; rm -rf "$work"' EXIT
debs=("$work/src/vardel_${version}_${arch}.deb" "$work/src/vardeld_${version}_${arch}.deb")
echo 'vardel vardel/clock-group boolean true' | debconf-set-selections
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${debs[@]}" \
    >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "the packages do not install"; }

getent group vardel >/dev/null || fail "the install made no group vardel"
[ "$(stat -c '%U:%G %a' "$copy")" = "root:vardel 754" ] || fail "$copy is $(stat -c '%U:%G %a' "$copy")"
[ "$(getcap "$copy")" = "$copy cap_sys_time=p" ] || fail "$copy has not the right to set the clock"
[ "$(stat -c '%U:%G %a' /usr/bin/vardel)" = "root:root 755" ] && [ -z "$(getcap /usr/bin/vardel)" ] ||
    fail "/usr/bin/vardel is not the copy everyone may run without the right"

# A member goes on in the copy with the right, permitted only; anyone else stays without it.
# The program runs until it handles SIGTERM, listening to a joystick that is not there.
printf '[ComSettings]\nGameport=1\nJoystickNr=1\n' >"$home/.config/vardel/Vardel.ini"
chown nobody "$home/.config/vardel/Vardel.ini"
# The program it runs, and CAP_SYS_TIME (bit 25) in its permitted and its effective set.
right_of() {
    printf '%s %d %d\n' "$(readlink "/proc/$1/exe")" \
        $((0x$(awk '/^CapPrm/ {print $2}' "/proc/$1/status") >> 25 & 1)) \
        $((0x$(awk '/^CapEff/ {print $2}' "/proc/$1/status") >> 25 & 1)) >"$work/right"
}
as_user=(setpriv --reuid=nobody --regid=nogroup --groups=vardel)
run_until_ready vardel right_of
[ "$(cat "$work/right")" = "$copy 1 0" ] || fail "a member of the group runs: $(cat "$work/right")"
as_user=(setpriv --reuid=nobody --regid=nogroup --groups=nogroup)
run_until_ready vardel right_of
[ "$(cat "$work/right")" = "/usr/bin/vardel 0 0" ] ||
    fail "a user outside the group runs: $(cat "$work/right")"

# An override by the administrator stays as it is on a reinstall, capability and all.
dpkg-statoverride --add root root 0750 "$copy"
dpkg -i "${debs[0]}" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "reinstall"; }
[ "$(stat -c '%U:%G %a' "$copy")" = "root:root 750" ] && [ -z "$(getcap "$copy")" ] ||
    fail "a reinstall changed $copy against the override: $(stat -c '%U:%G %a' "$copy") $(getcap "$copy")"
dpkg-statoverride --remove "$copy"

echo "--- autopkgtest"
autopkgtest --output-dir "$work/autopkgtest" "${debs[@]}" "$work/tree/" -- null \
    >"$work/autopkgtest.log" 2>&1 || { tail -40 "$work/autopkgtest.log"; fail "autopkgtest failed"; }
grep -E '^(replay|daemon-chrony|window-programs) ' "$work/autopkgtest/summary"

uninstall
[ ! -e "$copy" ] && ! dpkg-query -W vardel vardeld >/dev/null 2>&1 || fail "the purge left the packages"
echo "--- packages pass"
