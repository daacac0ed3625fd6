#!/usr/bin/env bash
# End to end: the built program starts under Xvfb on the demo system root, its window appears with
# the title "Wendlebrook", and Ctrl+Q ends it with exit code 0.
set -euo pipefail
program=$1
demo_root=$2
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" "${app_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM
export WENDLEBROOK_SYSTEM_ROOT=$demo_root XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP= HOME=$work

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 200); do
  window=$(xdotool search --name '^Wendlebrook$' 2>/dev/null | head -n1 || true)
  [[ -n "$window" ]] && break
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended early"; cat "$work/app.log"; exit 1; }
  sleep 0.05
done
[[ -n "$window" ]] || { echo "no window titled Wendlebrook appeared"; cat "$work/app.log"; exit 1; }
echo "window $window: $(xdotool getwindowname "$window")"

sleep 1  # the picture list fills half a second after the window opens
# Without a window manager the keyboard focus must be given by hand, once the window is mapped; a
# busy machine may need a few tries. A repeated Ctrl+Q is harmless: a second quit does nothing.
for attempt in $(seq 20); do
  xdotool search --onlyvisible --name '^Wendlebrook$' >/dev/null 2>&1 &&
    timeout 2 xdotool windowfocus --sync "$window" >/dev/null 2>&1 &&
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]] &&
    xdotool key --window "$window" ctrl+q
  for _ in $(seq 20); do kill -0 "$app_pid" 2>/dev/null || break 2; sleep 0.05; done
done
if kill -0 "$app_pid" 2>/dev/null; then echo "Ctrl+Q did not end the program"; cat "$work/app.log"; exit 1; fi
status=0
wait "$app_pid" || status=$?
app_pid=""
echo "exit code $status"
cat "$work/app.log"
[[ $status -eq 0 ]]
