#!/usr/bin/env bash
# Each program's --help and its manual page's OPTIONS section name the same long options, and
# --version names the program and the project's version. The window programs must answer
# without a display: they are run with a Qt platform that does not exist, which would end
# them at once if they started Qt first.
# Usage: help_matches_pages.sh MAN_DIR VERSION PAGE=PROGRAM...   (PAGE e.g. vardeld.8)
set -uo pipefail
man_dir=$1
version=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "$*" >&2
    failed=1
}

# run ARGS...: the current program, its output in $work/out and $work/err.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=vardel-no-display "$program" "$@" \
        >"$work/out" 2>"$work/err" </dev/null
}

for pair in "$@"; do
    page=$man_dir/${pair%%=*}
    program=${pair#*=}
    name=$(basename "${page%.*}")

    run --help
    status=$?
    if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
        fail "$name --help: exit status $status, stderr: $(cat "$work/err")"
        continue
    fi
    grep -oE -- '--[a-z-]+' "$work/out" | sort -u >"$work/help"

    # The page's OPTIONS section, with the roff minus signs as the hyphens they print.
    sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed 's/\\-/-/g' |
        grep -oE -- '--[a-z-]+' | sort -u >"$work/page"
    if [ ! -s "$work/page" ]; then
        fail "$name: no options in the OPTIONS section of $page"
    fi
    while read -r option; do
        fail "$name: $option is in --help but not in the OPTIONS of $page"
    done < <(comm -23 "$work/help" "$work/page")
    while read -r option; do
        fail "$name: $option is in the OPTIONS of $page but not in --help"
    done < <(comm -13 "$work/help" "$work/page")

    run --version
    status=$?
    if [ "$status" -ne 0 ] || [ "$(cat "$work/out")" != "$name $version" ]; then
        fail "$name --version: exit status $status, printed \"$(cat "$work/out")\"," \
            "not \"$name $version\""
    fi
done
exit "$failed"
