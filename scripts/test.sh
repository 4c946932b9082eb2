#!/usr/bin/env bash
# Builds Vardel and runs every test: the ordinary build, then again under AddressSanitizer
# and UndefinedBehaviorSanitizer, then the threaded tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

run_preset() {
    local preset=$1
    shift
    echo "=== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    echo "=== $preset tests"
    ctest --preset "$preset" "$@"
}

run_preset default
if [ "${VARDEL_QUICK:-0}" != 1 ]; then
    run_preset asan
    run_preset tsan -R 'Com|HandOver|Serial'
fi
