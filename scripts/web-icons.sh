#!/usr/bin/env bash
# The web app's icons, drawn from the game's art: its classic ball over the violet of its bars, as PNG files at the
# sizes a phone asks for, and a maskable one whose ball keeps inside the circle a launcher may cut.
#
#     scripts/web-icons.sh ART_DIR OUT_DIR
set -euo pipefail
art="$1"
out="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$art/balls/ball_0.svg" "$work/ball.svg"

icon() { # FILE SIZE CORNER_RADIUS BALL_SHARE
    local size="$2" radius="$3" ball
    ball=$(awk -v s="$size" -v k="$4" 'BEGIN { printf "%d", s * k }')
    local at=$(((size - ball) / 2))
    cat >"$work/icon.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="$size" height="$size" viewBox="0 0 $size $size">
  <defs>
    <linearGradient id="bar" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#6A4BE0"/>
      <stop offset="1" stop-color="#4A2AA8"/>
    </linearGradient>
  </defs>
  <rect width="$size" height="$size" rx="$radius" fill="url(#bar)"/>
  <image x="$at" y="$at" width="$ball" height="$ball" href="ball.svg"/>
</svg>
SVG
    rsvg-convert --width "$size" --height "$size" --output "$out/$1" "$work/icon.svg"
}

icon icon-192.png 192 36 0.74
icon icon-512.png 512 96 0.74
icon icon-180.png 180 0 0.74
icon icon-maskable-512.png 512 0 0.56
