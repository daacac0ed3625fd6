#!/usr/bin/env bash
# Times the built program from outside under an Xvfb of its own (bench/outside_timing.cpp says what).
#   bench/outside-timing.sh <build folder> [runs] [display number, default 67]
# WENDLEBROOK_PROGRAM names another build's program to time with this build's harness.
# Pin it to a few cores for steadier figures: taskset -c 8-11 bench/outside-timing.sh build
set -euo pipefail
build=$(realpath "${1:?build folder}")
runs=${2:-9}
display=:${3:-67}
work=${WENDLEBROOK_BENCH_WORK:-/tmp/wendlebrook-outside-timing}

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb"; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display QT_QPA_PLATFORM=xcb
"$build/bench/outside_timing" "${WENDLEBROOK_PROGRAM:-$build/Wendlebrook.app/Contents/MacOS/wendlebrook}" "$build/bench/bare_window" "$work" "$runs"
