#!/usr/bin/env bash
# Builds Vardel and starts vardel-demo: the program with a simulated receiver that sends the
# DCF77 signal of the current German time, for trying it without hardware. The real program
# is build/release/src/app/vardel (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vardel vardel-demo vardel-replay vardel-signal
exec build/release/src/app/vardel-demo "$@"
