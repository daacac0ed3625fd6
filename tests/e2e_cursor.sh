#!/usr/bin/env bash
# End to end: under Xvfb, with the pointer over the preview, the X server's current cursor
# (read through XFixes) changes when another cursor is chosen in either cursor popup, and
# InvisibleCursor hides it; over the popup itself the pointer stays as it was.
set -euo pipefail
program=$1
demo_root=$2
read_cursor=$3
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" "${app_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# Display numbers of its own, so that parallel runs of the other end-to-end tests never collide.
xvfb_pid=""
for number in ${WB_CURSOR_TEST_DISPLAYS:-59 60 61 62}; do
  [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] && continue
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$number ]] && break; sleep 0.05; done
  if kill -0 "$xvfb_pid" 2>/dev/null && [[ -e /tmp/.X11-unix/X$number ]]; then
    export DISPLAY=":$number"
    break
  fi
  xvfb_pid=""
done
[[ -n "$xvfb_pid" ]] || { echo "no free display among ${WB_CURSOR_TEST_DISPLAYS:-59 60 61 62}"; exit 1; }
unset QT_QPA_PLATFORM
export WENDLEBROOK_SYSTEM_ROOT=$demo_root XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP= HOME=$work

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Wendlebrook$' 2>/dev/null | head -n1 || true)
  [[ -n "$window" ]] && break
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended early"; cat "$work/app.log"; exit 1; }
  sleep 0.05
done
[[ -n "$window" ]] || { echo "no window titled Wendlebrook appeared"; cat "$work/app.log"; exit 1; }
sleep 1

# The content area (1000 by 500 points) is the bottom of the window, below the menu bar and the toolbar.
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X
top=$((Y + HEIGHT - 500))
preview=("$((left + 155 + 345))" "$((top + 43 + 200))")
popup=("$((left + 477 + 100))" "$((top + 465 + 13))")
popup2=("$((left + 260 + 100))" "$((top + 464 + 13))")

cursor_at() {
  xdotool mousemove "$1" "$2"
  # The server shows the new cursor once the program has seen the pointer move.
  local previous="" now
  for _ in $(seq 20); do
    sleep 0.1
    now=$("$read_cursor")
    [[ "$now" == "$previous" ]] && break
    previous=$now
  done
  echo "$now"
}

# Opens the popup at x y and moves the choice down by n rows.
choose_rows_down() {
  xdotool mousemove "$1" "$2" click 1
  sleep 0.5
  for _ in $(seq "$3"); do xdotool key Down; sleep 0.05; done
  sleep 0.2
  xdotool key Return
  sleep 0.3
}
choose_next_row() { choose_rows_down "${popup[@]}" 1; }

over_preview=$(cursor_at "${preview[@]}")
over_popup=$(cursor_at "${popup[@]}")
echo "at first: preview $over_preview, popup $over_popup"
[[ "$over_preview" != "$over_popup" ]] || { echo "the preview does not show its own cursor"; exit 1; }

choose_next_row
after_preview=$(cursor_at "${preview[@]}")
after_popup=$(cursor_at "${popup[@]}")
echo "after a choice: preview $after_preview, popup $after_popup"
[[ "$after_preview" != "$over_preview" ]] || { echo "the preview's cursor did not change"; exit 1; }
[[ "$after_popup" == "$over_popup" ]] || { echo "the cursor over the popup changed"; exit 1; }

choose_next_row
third_preview=$(cursor_at "${preview[@]}")
echo "after another choice: preview $third_preview"
[[ "$third_preview" != "$after_preview" ]] || { echo "the preview's cursor did not change again"; exit 1; }
# The other popup, down to row 11: InvisibleCursor.
choose_rows_down "${popup2[@]}" 10
hidden=$(cursor_at "${preview[@]}")
echo "InvisibleCursor: preview $hidden"
[[ "$hidden" == *" shown=0" ]] || { echo "InvisibleCursor does not hide the pointer"; exit 1; }
[[ "$(cursor_at "${popup[@]}")" == "$over_popup" ]] || { echo "the pointer over the popup is hidden too"; exit 1; }
echo "passed"
