#!/usr/bin/env bash
# Every manual page formats without a warning: groff with all warnings on, for print and for
# terminals, and man-db as a reader's `man -l` runs it, in a UTF-8 and in the C locale.
# Usage: pages_render_cleanly.sh MAN_DIR
set -uo pipefail
man_dir=$1

for tool in groff man; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed (scripts/setup.sh installs groff and man-db)" >&2
        exit 1
    fi
done

pages=("$man_dir"/*.[1-8])
if [ ! -e "${pages[0]}" ]; then
    echo "no manual pages in $man_dir" >&2
    exit 1
fi

failed=0
report() { # report PAGE WHAT STATUS STDERR
    if [ "$3" -ne 0 ] || [ -n "$4" ]; then
        echo "$(basename "$1"): $2 exited with $3 and warned:" >&2
        echo "$4" >&2
        failed=1
    fi
}
for page in "${pages[@]}"; do
    for device in ps utf8; do
        err=$(groff -man -ww -z -t -T"$device" "$page" 2>&1 >/dev/null)
        report "$page" "groff -T$device" $? "$err"
    done
    for locale in C.UTF-8 C; do
        err=$(LC_ALL=$locale MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
        report "$page" "man -l ($locale)" $? "$err"
    done
done
exit "$failed"
