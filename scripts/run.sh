#!/usr/bin/env bash
# Builds Vardel and shows it working without a receiver: three minutes of a generated DCF77
# signal of the current German time, decoded by the real decoder on virtual time.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release

bin=build/release/tools
now=$(TZ=Europe/Berlin date '+%Y-%m-%d %H:%M:00')
"$bin/signal_cli/vardel-signal" --start "$now" --minutes 3 |
    "$bin/replay/vardel-replay" --start "$(date '+%Y-%m-%d %H:%M:%S')"
