#!/usr/bin/env bash
# Runs a command on a display of its own: a fresh Xvfb, DISPLAY set, Qt on xcb. The display number is
# the first free one of WB_XVFB_DISPLAYS (e.g. "63 64 65 66") when that is set, else whichever Xvfb picks.
set -euo pipefail
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

start_xvfb() {
  Xvfb "$@" -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log" &
  xvfb_pid=$!
}
display=""
if [[ -n "${WB_XVFB_DISPLAYS:-}" ]]; then
  for n in $WB_XVFB_DISPLAYS; do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    start_xvfb ":$n"
    for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$n ]] && break; kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.05; done
    if [[ -e /tmp/.X11-unix/X$n ]] && kill -0 "$xvfb_pid" 2>/dev/null; then display=$n; break; fi
  done
else
  start_xvfb -displayfd 9 9>"$work/display"
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
  [[ -s "$work/display" ]] && display=$(head -n1 "$work/display")
fi
[[ -n "$display" ]] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit $status
