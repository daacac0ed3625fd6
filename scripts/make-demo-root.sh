#!/usr/bin/env bash
# Lays out the demo system root that scripts/run-demo.sh points the program at:
#   demo/root/Library/Desktop Pictures/   six pictures drawn by our own draw_artwork
#   demo/root/System/Library/Sounds/      five alert sounds synthesised with sox (one mp3 through lame)
# Safe to run again: both folders are rebuilt from scratch, and the output is the same every time
# (fixed seeds, repeatable sox), so regenerating does not change committed files.
#
# Environment: DRAW_ARTWORK names an already built draw_artwork; otherwise it is built in
# WB_BUILD_DIR (default: build/ in the repository).
set -euo pipefail

repo=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")/.." && pwd)
root="$repo/demo/root"
pictures="$root/Library/Desktop Pictures"
sounds="$root/System/Library/Sounds"

for tool in sox lame cmake; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make-demo-root: $tool is missing; scripts/deps.sh installs it" >&2
    exit 1
  fi
done

draw_artwork=${DRAW_ARTWORK:-}
if [[ -z "$draw_artwork" ]]; then
  build=${WB_BUILD_DIR:-$repo/build}
  configure=(cmake -S "$repo" -B "$build")
  # An existing build folder keeps the generator it was made with.
  [[ -f "$build/CMakeCache.txt" ]] || configure+=(-G Ninja)
  "${configure[@]}" >/dev/null
  cmake --build "$build" --target draw_artwork
  draw_artwork="$build/Resources/draw_artwork"
fi
if [[ ! -x "$draw_artwork" ]]; then
  echo "make-demo-root: $draw_artwork is not an executable" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
mkdir -p -- "$work/pictures" "$work/sounds" "$work/parts"

# --- Pictures ------------------------------------------------------------------------------------
"$draw_artwork" --demo-pictures "$work/pictures"

# --- Sounds --------------------------------------------------------------------------------------
# One mono 16-bit sound from sox's synthesiser: tone() OUTPUT EFFECT... (-R keeps the dither
# repeatable; the empty comment keeps sox's own note out of the header).
tone() {
  local output=$1
  shift
  sox -R -n -r 44100 -c 1 -b 16 --comment "" "$output" "$@"
}

# Frog: two short, throaty croaks (a falling sawtooth over a sub-octave square, with a fast tremolo).
tone "$work/sounds/Frog.aiff" \
  synth 0.11 sawtooth 170-115 synth 0.11 square mix 85-58 \
  tremolo 48 70 lowpass 1400 fade q 0.006 0.11 0.04 gain -n -4 pad 0 0.07 repeat 1

# Basso: a low, hollow thud.
tone "$work/sounds/Basso.aiff" \
  synth 0.7 sine 98 synth 0.7 sine mix 196 synth 0.7 triangle mix 49 \
  fade p 0.004 0.7 0.66 gain -n -3

# Tink: a tiny, bright tap, like a spoon on glass.
tone "$work/sounds/Tink.aiff" \
  synth 0.28 sine 2794 synth 0.28 sine mix 5588 fade p 0.001 0.28 0.275 gain -n -6

# Ping: a clear bell tone that rings out, with a touch of room.
tone "$work/sounds/Ping.aiff" \
  synth 1.1 sine 1568 synth 1.1 sine mix 3136 fade p 0.002 1.1 1.09 reverb 25 gain -n -3

# Chime: two bell notes falling a major third (E6, then C6), mixed, then encoded as MP3.
tone "$work/parts/high.wav" \
  synth 0.9 sine 1318.5 synth 0.9 sine mix 2637 synth 0.9 sine mix 3955.5 fade p 0.003 0.9 0.88 gain -n -6
tone "$work/parts/low.wav" \
  synth 1.2 sine 1046.5 synth 1.2 sine mix 2093 synth 1.2 sine mix 3139.5 fade p 0.003 1.2 1.18 gain -n -6 \
  pad 0.32 0
sox -R -m "$work/parts/high.wav" "$work/parts/low.wav" -b 16 "$work/parts/chime.wav" gain -n -3
lame --quiet -m m -b 96 "$work/parts/chime.wav" "$work/sounds/Chime.mp3"

# --- Lay out the root ----------------------------------------------------------------------------
rm -rf -- "$pictures" "$sounds"
mkdir -p -- "$(dirname -- "$pictures")" "$(dirname -- "$sounds")"
mv -- "$work/pictures" "$pictures"
mv -- "$work/sounds" "$sounds"
chmod -R u=rwX,go=rX -- "$root"

echo "Demo system root: $root"
(cd -- "$root" && find . -type f -printf '  %p  (%s bytes)\n' | sort)
du -sh -- "$root" | sed 's/^/  total /'
