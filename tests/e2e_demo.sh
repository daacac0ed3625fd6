#!/usr/bin/env bash
# End to end: the built program starts under Xvfb on the demo system root, its window appears with
# the title "Wendlebrook", its first preview shows the demo's desktop picture (Dunes.png, named by the
# program's own record, since no desktop of ours runs here), and Ctrl+Q ends it with exit code 0.
set -euo pipefail
if [[ -z "${WB_E2E_ON_DISPLAY:-}" ]]; then
  WB_E2E_ON_DISPLAY=1 exec "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi
program=$1
demo_root=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'kill "${app_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
export WENDLEBROOK_SYSTEM_ROOT=$demo_root XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP= HOME=$work

desktop_picture="$demo_root/Library/Desktop Pictures/Dunes.png"
mkdir -p "$work/config/Wendlebrook"
printf '[DesktopPicture]\nuri=file://%s\n' "${desktop_picture// /%20}" >"$work/config/Wendlebrook/DesktopPicture.conf"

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

# The preview: 690 by 400 at (155, 43) of the window's content, which starts below the menu bar and
# the toolbar. One column of it, through its middle, is compared with the same column of the picture
# stretched to that size, on rows inside the picture's flat bands (scalers differ only at edges).
column() {  # column <image> <x> <height> [resize]: one "r g b" line per row
  convert "$1" ${4:+-resize "$4"} -crop "1x$3+$2+0" +repage -depth 8 rgb:- | od -An -tu1 -w3 -v
}
mapfile -t expected < <(column "$desktop_picture" 345 400 '690x400!')
rows=()
for ((r = 3; r < 397; r += 7)); do
  [[ "${expected[r-3]}" == "${expected[r]}" && "${expected[r+3]}" == "${expected[r]}" ]] && rows+=("$r")
done
(( ${#rows[@]} > 20 )) || { echo "too few flat rows in the picture to compare"; exit 1; }
close() {  # close "r g b" "r g b": each channel within 6
  local -a a=($1) b=($2)
  for c in 0 1 2; do (( ${a[c]} - ${b[c]} <= 6 && ${b[c]} - ${a[c]} <= 6 )) || return 1; done
}
shows_picture() {  # the screenshot's column matches the picture's for some top of the content
  import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  local height
  height=$(identify -format '%h' "$work/shot.png")
  mapfile -t shot < <(column "$work/shot.png" 500 "$height")
  for ((top = 0; top + 43 + 400 <= height; ++top)); do
    local all=1
    for r in "${rows[@]}"; do close "${shot[top + 43 + r]}" "${expected[r]}" || { all=0; break; }; done
    (( all )) && { echo "the preview shows $(basename "$desktop_picture"), content top at $top"; return 0; }
  done
  return 1
}
shown=0
for _ in $(seq 40); do  # the picture list fills half a second after the window opens
  if shows_picture; then shown=1; break; fi
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended early"; cat "$work/app.log"; exit 1; }
  sleep 0.25
done
(( shown )) || { echo "the first preview never showed the desktop picture"; cat "$work/app.log"; exit 1; }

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
