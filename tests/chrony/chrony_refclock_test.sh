#!/usr/bin/env bash
# Feeds a real chronyd from `vardeld --simulate` through both outputs, the shared-memory segment
# and the SOCK socket, each its own reference clock, and waits until chronyd has reached both
# and holds samples of each. vardeld runs as nobody, as the shipped unit runs it as a user of
# its own: the segment is chrony's with perm=0666, and the socket gets write access for others,
# as README says. chronyd reads the segment four times a second (dpoll -2, as README's line
# has it), and must count as many samples there as arrive through the socket over the same
# time, at most one apart. The simulated edges fall on their true instants, so a raw offset
# below -5 ms is a stamp that late: the test counts those, and fails on one 20 ms late, which
# the check of late edges should have kept back even on a busy machine. chronyd runs with -x (it never touches the system clock) on a configuration, pidfile
# and sockets of its own in a temporary folder.
#   chrony_refclock_test.sh VARDELD [TIMEOUT_SECONDS]
# With VARDEL_CHRONY_HOLD=SECONDS both keep running that long after the first samples, so that
# the statistics at the end measure the offset and jitter of the whole path.
set -euo pipefail

vardeld=$1
timeout=${2:-300}
skip=77

command -v chronyd >/dev/null && command -v chronyc >/dev/null || {
    echo "chrony is not installed (scripts/setup.sh installs it)"
    exit $skip
}
[ "$(id -u)" -eq 0 ] || {
    echo "chronyd needs root, even with -x"
    exit $skip
}

# chronyd's own folder stays closed (it refuses a command socket in an open one); what vardeld
# needs lies in a second one open to all: a copy of the program, wherever the build
# lies, its settings, its log and chrony's SOCK socket.
dir=$(mktemp -d /tmp/vardel-chrony.XXXXXX)
pub=$(mktemp -d /tmp/vardel-chrony-pub.XXXXXX)
chmod 0755 "$pub"
install -m 0755 "$vardeld" "$pub/vardeld"
unit=$((100 + $$ % 150))
key=$(printf '0x%x' $((0x4E545030 + unit)))
chronyd_pid=
vardeld_pid=

cleanup() {
    [ -n "$vardeld_pid" ] && kill -TERM "$vardeld_pid" 2>/dev/null && wait "$vardeld_pid" || true
    [ -n "$chronyd_pid" ] && kill -TERM "$chronyd_pid" 2>/dev/null && wait "$chronyd_pid" || true
    ipcrm -M "$key" 2>/dev/null || true
    rm -rf "$dir" "$pub"
}
trap cleanup EXIT

cat >"$dir/chrony.conf" <<CONF
refclock SHM $unit:perm=0666 refid VSHM dpoll -2 poll 2 delay 0.2 precision 1e-3
refclock SOCK $pub/refclock.sock refid VSOC poll 2 delay 0.2 precision 1e-3
logdir $dir
log refclocks
pidfile $dir/chronyd.pid
bindcmdaddress $dir/chronyd.sock
cmdport 0
port 0
CONF

cat >"$pub/Vardel.ini" <<INI
[ComSettings]
Com_Input=0
[TimeSettings]
SystemzeitStellen=0
[Zeitdienst]
SHM_Einheit=$unit
Sock_Datei=$pub/refclock.sock
INI
chmod 0644 "$pub/Vardel.ini"

chronyd -n -x -u root -f "$dir/chrony.conf" -L 0 -l "$dir/chronyd.log" &
chronyd_pid=$!
for _ in $(seq 50); do
    [ -S "$dir/chronyd.sock" ] && [ -S "$pub/refclock.sock" ] && break
    sleep 0.1
done
[ -S "$pub/refclock.sock" ] || { echo "chronyd did not start"; cat "$dir/chronyd.log"; exit 1; }
chmod 0666 "$pub/refclock.sock"

# The shipped unit lets vardeld raise its threads by limits (LimitNICE=-13, LimitRTPRIO=1), so
# that the thread stamping the edges runs at the lowest real-time priority. A container may
# refuse to raise limits (no CAP_SYS_RESOURCE); CAP_SYS_NICE alone, kept as an ambient
# capability, allows the same.
if prlimit --nice=33 --rtprio=1 true 2>/dev/null; then
    raise=(prlimit --nice=33 --rtprio=1 setpriv)
else
    raise=(setpriv --inh-caps=+sys_nice --ambient-caps=+sys_nice)
fi
"${raise[@]}" --reuid=65534 --regid=65534 --clear-groups \
    "$pub/vardeld" --simulate --settings "$pub/Vardel.ini" 2>"$dir/vardeld.log" &
vardeld_pid=$!

chronyc_() { chronyc -h "$dir/chronyd.sock" -n "$@"; }

# A source is reached when its reach register is not zero and holds samples when sourcestats
# counts at least three of them.
holds_samples() {
    local refid=$1
    chronyc_ sources | awk -v r="$refid" '$2 == r && $5 != "0" {found = 1} END {exit !found}' &&
        chronyc_ sourcestats | awk -v r="$refid" '$1 == r && $2 >= 3 {found = 1} END {exit !found}'
}

deadline=$((SECONDS + timeout))
ok=0
while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 "$vardeld_pid" 2>/dev/null; then
        echo "vardeld ended early"
        break
    fi
    if holds_samples VSHM && holds_samples VSOC; then
        ok=1
        break
    fi
    sleep 5
done

# Half a minute more of samples, then both outputs are counted up to a moment a few seconds
# back, which every sample before it has passed by then.
if [ "$ok" = 1 ]; then
    sleep "${VARDEL_CHRONY_HOLD:-30}"
fi
# Raw samples only (the filter's results have "-" for their count), up to the middle of a
# second, so that a stamp cut to microseconds (SOCK) and the same one in nanoseconds (SHM) fall
# on the same side.
until=$(date -u -d '-3 seconds' '+%Y-%m-%d %H:%M:%S').5
count() {
    awk -v r="$1" -v until="$until" '$3 == r && $4 != "-" && ($1 " " $2) < until {n++}
        END {print n + 0}' "$dir/refclocks.log" 2>/dev/null || echo 0
}
shm_samples=$(count VSHM)
sock_samples=$(count VSOC)
echo "samples until $until: SHM $shm_samples, SOCK $sock_samples"
# The raw offsets of the samples through the shared memory (nanoseconds there), in
# microseconds: mean, spread, median, 10 % and 90 %, the latest; and how many were stamped
# more than 5 ms late.
offsets() {
    awk -v r="$1" '$3 == r && $4 != "-" {print $7 * 1e6}' "$dir/refclocks.log" 2>/dev/null |
        sort -g | awk '{x[NR] = $1; s += $1; q += $1 * $1; if ($1 < -5000) late++}
        END {n = NR; if (!n) {print "0 0 0 0 0 0 0 0"; exit}
            m = s / n; v = q / n - m * m; if (v < 0) v = 0
            i9 = int(n * 0.9) + 1; if (i9 > n) i9 = n
            printf "%d %.0f %.0f %.0f %.0f %.0f %.0f %d\n", n, m, sqrt(v), x[int((n + 1) / 2)],
                x[int(n * 0.1) + 1], x[i9], x[1], late + 0}'
}
read -r raw_n raw_mean raw_sd raw_median raw_p10 raw_p90 raw_low raw_late <<<"$(offsets VSHM)"
echo "raw offsets (SHM): $raw_n samples, mean $raw_mean us, std dev $raw_sd us," \
    "median $raw_median us, 10 %/90 % $raw_p10/$raw_p90 us, latest $raw_low us," \
    "$raw_late more than 5 ms late; load: $(cut -d' ' -f1-3 /proc/loadavg)"
chronyc_ sources
chronyc_ sourcestats
echo "--- vardeld log"
cat "$dir/vardeld.log"

# Both end cleanly on SIGTERM.
kill -TERM "$vardeld_pid"
wait "$vardeld_pid" && vardeld_rc=0 || vardeld_rc=$?
vardeld_pid=
kill -TERM "$chronyd_pid"
wait "$chronyd_pid" && chronyd_rc=0 || chronyd_rc=$?
chronyd_pid=

[ "$ok" = 1 ] || { echo "FAIL: chronyd did not take samples of both reference clocks"; exit 1; }
[ $((shm_samples - sock_samples)) -le 1 ] && [ $((sock_samples - shm_samples)) -le 1 ] || {
    echo "FAIL: chronyd read $shm_samples samples from the shared memory, $sock_samples from the socket"
    exit 1
}
# On a quiet machine none is more than 5 ms late (the count above says); the test runs beside
# other tests, so it fails only on a sample that the late-edge check should plainly have kept
# back.
[ "$(echo "$raw_low" | awk '{print ($1 < -20000)}')" = 0 ] ||
    { echo "FAIL: a sample was stamped $raw_low us late"; exit 1; }
[ "$vardeld_rc" = 0 ] || { echo "FAIL: vardeld ended with $vardeld_rc on SIGTERM"; exit 1; }
grep -q "Beendet" "$dir/vardeld.log" || { echo "FAIL: vardeld did not shut down"; exit 1; }
[ "$chronyd_rc" = 0 ] || { echo "FAIL: chronyd ended with $chronyd_rc"; exit 1; }
echo "PASS"
