#!/usr/bin/env bash
# Without a display the program says so plainly and ends with a non-zero status, not a core dump.
set -u
program=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" 2>&1)
status=$?
echo "$output"
echo "exit status $status"
[[ $status -ne 0 && $status -lt 128 ]] || { echo "expected a plain failure status"; exit 1; }
grep -q "no display could be opened" <<<"$output" || { echo "expected a clear message"; exit 1; }
