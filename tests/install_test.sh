#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary DESTDIR under a prefix with spaces and
# Japanese characters lays out the bundle, the launcher, the desktop entry, the icons and the
# AppStream metadata, which their validators accept. The installed launcher, reached through a
# symbolic link of its own in another non-ASCII folder and started from yet another, finds its
# bundle, receives its arguments and environment, shows the window "Wendlebrook" under Xvfb on the
# demo root and quits with 0 on Ctrl+Q. It is started the way a Wayland session with XWayland would
# start it, and must come up on X11. An install where the prefix cannot be written fails with
# CMake's own message.
set -euo pipefail
build=$1
demo_root=$2
app_id=org.wendlebrook.Wendlebrook
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" "${app_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

dest="$work/dest ディレクトリ"
prefix="/opt/Wendle brook テスト"
DESTDIR=$dest cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "the install failed"; }
root="$dest$prefix"

# The layout.
bundle="$root/lib/wendlebrook/Wendlebrook.app/Contents"
for file in MacOS/wendlebrook Info.json Resources/WindowBack.png Resources/ListBack@2x.png \
            Resources/Help/index.html Resources/copyresorce.command; do
  [[ -f "$bundle/$file" ]] || fail "the bundle lacks $file"
done
[[ -x "$bundle/MacOS/wendlebrook" && -x "$bundle/Resources/copyresorce.command" ]] || fail "not executable"
[[ -L "$root/bin/wendlebrook" && -x "$root/bin/wendlebrook" ]] || fail "no launcher in bin"
[[ "$(readlink -f "$root/bin/wendlebrook")" == "$(readlink -f "$bundle/MacOS/wendlebrook")" ]] ||
  fail "the launcher does not lead to the bundle"
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
  [[ "$(png_size "$icon")" == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done
grep -rqs "$work" "$root/share" && fail "an installed file names the DESTDIR"

# The validators.
entry="$root/share/applications/$app_id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli refused the metadata"
grep -qx "Exec=\"$prefix/bin/wendlebrook\"" "$entry" || fail "Exec does not name the launcher: $(grep ^Exec "$entry")"
grep -qx "Icon=$app_id" "$entry" || fail "Icon does not name the installed icon"
grep -qx "Name\[ja\]=ウェンドルブルック" "$entry" || fail "no Japanese name"

# A prefix that cannot be written: CMake says so and the install fails.
if cmake --install "$build" --prefix /proc/wendlebrook-install-test >"$work/denied.log" 2>&1; then
  fail "an install into /proc succeeded"
fi
grep -q "file cannot create directory" "$work/denied.log" || { cat "$work/denied.log"; fail "no clear message"; }

# The launcher, started under Xvfb (on the first free display of :71 to :74).
for number in 71 72 73 74; do
  [[ -e "/tmp/.X$number-lock" ]] && continue
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break  # the display was taken meanwhile
    xdpyinfo -display ":$number" >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null && break 2
    sleep 0.05
  done
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
[[ -n "${xvfb_pid:-}" ]] || { cat "$work/xvfb.log"; fail "no free display among :71 to :74"; }
export DISPLAY=":$number"
unset QT_QPA_PLATFORM
# Qt alone would pick Wayland for this session and find no compositor.
export WAYLAND_DISPLAY=wendlebrook-no-compositor XDG_SESSION_TYPE=wayland
export WENDLEBROOK_SYSTEM_ROOT=$demo_root XDG_CONFIG_HOME=$work/config XDG_CURRENT_DESKTOP= HOME=$work
export WENDLEBROOK_DEBUG=+platform

mkdir -p "$work/起動 リンク" "$work/作業 フォルダ"
ln -s "$root/bin/wendlebrook" "$work/起動 リンク/wb"
(cd "$work/作業 フォルダ" && exec "$work/起動 リンク/wb" -name wendlebrook-installed) >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 200); do
  window=$(xdotool search --name '^Wendlebrook$' 2>/dev/null | head -n1 || true)
  [[ -n "$window" ]] && break
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log"; fail "the program ended early"; }
  sleep 0.05
done
[[ -n "$window" ]] || { cat "$work/app.log"; fail "no window titled Wendlebrook appeared"; }
echo "window $window: $(xdotool getwindowname "$window")"
grep -q "running on xcb" "$work/app.log" || { cat "$work/app.log"; fail "the program did not choose X11"; }
xprop -id "$window" WM_CLASS | grep -q '"wendlebrook-installed"' ||
  fail "the launcher's arguments did not reach the program: $(xprop -id "$window" WM_CLASS)"

sleep 1  # the picture list fills half a second after the window opens
# Without a window manager the keyboard focus is given by hand once the window is mapped.
for attempt in $(seq 20); do
  xdotool search --onlyvisible --name '^Wendlebrook$' >/dev/null 2>&1 &&
    timeout 2 xdotool windowfocus --sync "$window" >/dev/null 2>&1 &&
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]] &&
    xdotool key --window "$window" ctrl+q
  for _ in $(seq 20); do kill -0 "$app_pid" 2>/dev/null || break 2; sleep 0.05; done
done
kill -0 "$app_pid" 2>/dev/null && { cat "$work/app.log"; fail "Ctrl+Q did not end the program"; }
status=0
wait "$app_pid" || status=$?
app_pid=""
cat "$work/app.log"
echo "exit code $status"
[[ $status -eq 0 ]]
