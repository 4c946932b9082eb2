#!/usr/bin/env bash
# Builds Vardel and runs every test: the ordinary build, the windows under real window managers,
# the whole release build, the Debian packages, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the threaded tests under ThreadSanitizer, then the fuzz
# targets.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# A compiler cache, where the machine has one, makes the five builds of a second run cheap;
# paths are taken relative to the tree, so another clone finds the same entries.
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
    # The test programs' precompiled headers are cached only with these.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi

echo "=== format"
# Every source file as clang-format writes it.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# run_preset PRESET [ctest arguments...]; TARGETS, when set, limits what is built.
run_preset() {
    local preset=$1
    shift
    echo "=== $preset build"
    cmake --preset "$preset" >/dev/null
    # shellcheck disable=SC2086
    cmake --build --preset "$preset" ${TARGETS:+--target $TARGETS}
    echo "=== $preset tests"
    ctest --preset "$preset" "$@"
}

run_preset default
if [ "${VARDEL_QUICK:-0}" != 1 ]; then
    echo "=== window managers"
    # The demo's windows under openbox, fluxbox and xfwm4, on a screen of their own.
    env -u QT_QPA_PLATFORM scripts/wm-check.sh build/default
    # Every preset README names builds whole, as a user builds it; the release preset's tests
    # are the default preset's, so they are built here but not run again.
    echo "=== release build"
    cmake --preset release >/dev/null
    cmake --build --preset release
    echo "=== Debian packages"
    scripts/package-check.sh
    # The sanitizer builds build the test programs only, so the tests of whole installed
    # programs (label "programs") stay with the ordinary build.
    TARGETS="vardel_tests vardel_qt_tests" run_preset asan -LE programs
    # The threaded parts: the port component, its event thread and the hand-over.
    TARGETS="vardel_tests vardel_qt_tests" run_preset tsan -R 'Com|HandOver|Serial'
    # Each fuzz target for about 30 seconds on its seeds.
    echo "=== fuzz build"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
    scripts/fuzz.sh 30
fi
