#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, if any is missing.
# Safe to run again: it asks apt-get only when a package is not installed yet.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libglib2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # run time: image formats, sound through GStreamer (aiff needs -bad; mp3 and pulsesink -good), desktop integration
  qt6-qpa-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  xdg-utils gsettings-desktop-schemas libglib2.0-bin
  # the Japanese texts need a font with Japanese glyphs
  fonts-ipafont-gothic
  # tests: a display, a session bus
  xvfb xauth x11-utils xdotool dbus dbus-bin
  # tests: libjpeg writes the JPEG fixtures Qt cannot (CMYK, restart markers, chosen progression)
  libjpeg-dev
  # demo system root (scripts/make-demo-root.sh): sox synthesises the alert sounds, lame encodes the mp3
  sox lame
  # tests: a sound server with a null sink, so sounds play on a machine without a sound card
  pulseaudio
  # tests: the Plasma shell stand-in runs the scripts it is sent with QJSEngine
  qt6-declarative-dev
  # the named system images: the icon theme the program falls back on, SVG icons, named cursors
  adwaita-icon-theme qt6-svg-dev libxcursor-dev
  # tests: the X server's current cursor (XFixes)
  libx11-dev libxfixes-dev
  # the font configuration is loaded while the toolkit connects to the display
  libfontconfig-dev
  # the clipboard's PNG encoder deflates with zlib
  zlib1g-dev
  # tests: a clipboard client of another process, and screenshots of the end-to-end run
  xclip imagemagick
  # tests: GSettings through dconf, whose service is made to hang
  dconf-gsettings-backend
  # install: the desktop entry and the AppStream metadata are checked by their own validators
  desktop-file-utils appstream
  # run time: the native platform of a Wayland session without X11
  qt6-wayland
  # bench: gst-launch-1.0 plays a sound with playbin, the stand-alone player the latency is compared with
  gstreamer1.0-tools
  # bench/: the outside timing harness watches the screen through XDamage and clicks through XTest;
  # djpeg is the anchor the preview is measured against
  libxdamage-dev libxtst-dev libjpeg-turbo-progs
  # sounds: played by a GStreamer pipeline of our own
  libgstreamer1.0-dev
  # bench: gst-play-1.0, the stand-alone player the sound latency is compared with
  gstreamer1.0-plugins-base-apps
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
