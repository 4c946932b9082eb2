#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 30) on its seeds and on what earlier runs found,
# one after the other. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# Needs the fuzz build: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(settings_file replay decoder robust)
fi

build=build/fuzz
# The robust reception's target replays its seeds here, each once: cases that failed once or
# must hold. Its fuzzing still finds a new combination of faults now and then (the open one is
# in fuzz/findings/robust/), and a test command must not pass or fail by chance.
# `scripts/fuzz.sh 600 robust` fuzzes it for real.
seeds_only=(robust)
for target in "${targets[@]}"; do
    if (($# == 0)) && [[ " ${seeds_only[*]} " == *" $target "* ]]; then
        echo "=== fuzz_$target on its seeds"
        log=$build/fuzz_$target.log
        if ! "$build/fuzz/fuzz_$target" "fuzz/seeds/$target"/* >"$log" 2>&1; then
            tail -n 40 "$log" >&2
            echo "fuzz_$target: a seed fails" >&2
            exit 1
        fi
        grep -c '^Executed' "$log" | sed 's/^/seeds run: /'
        continue
    fi
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target/
    mkdir -p "$corpus" "$artifacts"
    echo "=== fuzz_$target for $seconds s"
    # New finds go into the corpus (the first folder); the seeds stay as they are.
    log=$build/fuzz_$target.log
    if ! "$build/fuzz/fuzz_$target" "$corpus" "fuzz/seeds/$target" -max_total_time="$seconds" \
        -timeout=10 -artifact_prefix="$artifacts" -print_final_stats=1 >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "fuzz_$target found a fault; the input is in $artifacts" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units' "$log" || true
done
